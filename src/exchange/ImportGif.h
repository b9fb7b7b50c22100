#pragma once
// Animated GIF import. The program reads the chosen GIF itself, with the reader the host's own open uses
// (gif/GifDecoder.h): once through its records, to weigh the picture's size, the frame count and the memory its
// frames need against what the host and the machine hold, then frame by frame into frames of the GIF's size,
// each whole (coalesced), which become the host's new animation. A GIF of a single picture, or a file that is no
// GIF, is refused with kImportFailed; one that does not fit, or whose memory cannot be had after all, is
// refused in a sentence saying why; either way the host's animation, swap buffer and name stay as they were. A
// failure once the host has begun to take the frames keeps those it took and tells how many and why. A damaged
// GIF is imported as far as it reads (see GifDecoder.h), and the user is told how many frames that was.
#include <QString>
#include <cstdint>
#include <exception>

namespace lv {

class PictureBox;

inline constexpr const char* kImportFailed = "Import Failed, Must be Animated Gif.";

// The effect entry "Import AnimGif": frames handed to the host as planes. Both entries name the picture after
// the GIF once it is the host's.
void Import_Anim_Gif();
// The menu "Open AnimGif": frames passed through the scratch picture box, which is left empty.
void Import_Anim_Gif_Direct(PictureBox& TempPic);
// The bitmap at path becomes frame `frame`; frame 0 first makes a new picture of the bitmap's size.
// Throws FileError("Error when reading file") for a file the reader refuses.
void Load_Bitmap_Frame(const QString& path, int32_t frame);

// What the user is told of a damaged GIF: "name.gif is damaged: 5 frames were read."
QString damagedGifText(const QString& path, int32_t frames);
// What the user is told when a failure stops an import after the host took `loaded` of its frames:
// "name.gif: 3 of 7 frames were read; there was no memory for the rest."
QString lateFailureText(const QString& path, int32_t loaded, int32_t frames, const std::exception& e);

// Called with each frame's number before the memory for it is taken on its way to the host (for "Import
// AnimGif"'s frame 0, once the host's new picture is made, before the frame goes into it); a check that throws
// std::bad_alloc stands for memory refused there. Returns the check it replaces (none by default).
using FrameMemoryCheck = void (*)(int32_t frame);
FrameMemoryCheck setFrameMemoryCheck(FrameMemoryCheck check);

}  // namespace lv
