#pragma once
// Animated GIF import. The program reads the chosen GIF itself (GifDecoder): once to count the frames that
// read whole, then frame by frame into a new animation of the GIF's size, each frame whole (coalesced). A GIF
// of a single picture, or a file that is no GIF, is refused and the host's animation stays as it was; a
// damaged GIF is imported as far as it reads, and the user is told how many frames that was.
#include <QString>
#include <cstdint>

namespace lv {

class PictureBox;

inline constexpr const char* kImportFailed = "Import Failed, Must be Animated Gif.";

// The effect entry "Import AnimGif": frames handed to the host as planes.
void Import_Anim_Gif();
// The menu "Open AnimGif": frames passed through the scratch picture box, which is left empty.
void Import_Anim_Gif_Direct(PictureBox& TempPic);
// The bitmap at path becomes frame `frame`; frame 0 first makes a new picture of the bitmap's size.
// Throws FileError("Error when reading file") for a file the reader refuses.
void Load_Bitmap_Frame(const QString& path, int32_t frame);

// What the user is told of a damaged GIF: "name.gif is damaged: 5 frames were read."
QString damagedGifText(const QString& path, int32_t frames);
// ... and of one whose frames would not fit in the machine's memory.
QString tooLargeGifText(const QString& path, int32_t frames, int32_t W, int32_t H);

}  // namespace lv
