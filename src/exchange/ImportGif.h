#pragma once
// Animated GIF import. The converter splits the chosen GIF into one whole (coalesced) picture per frame,
// bitmap files "gif_frame-<i>.bmp" in TempDir, which become the frames of a new animation of the GIF's size.
// Every frame file is checked before the host's picture is replaced; a refused one changes nothing.
//
// The split keeps every colour of the GIF and stays inside the converter's resource limits (Debian's
// policy: memory 256 MiB, map 512 MiB, disk 1 GiB, width and height 16K pixels): it coalesces the frames in
// runs of at most splitPixels() pixels, each run starting from the canvas the one before left behind.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace lv {

class PictureBox;

inline constexpr const char* kImportFailed = "Import Failed, Must be Animated Gif.";

// The pixels of one run of frames: 8 million, about 100 MB of the converter's memory. Tests make it small.
int64_t splitPixels();
void setSplitPixels(int64_t pixels);

// The effect entry "Import AnimGif": frames read with the program's bitmap reader.
void Import_Anim_Gif();
// The menu "Open AnimGif": frames read through the scratch picture box, which is left empty.
void Import_Anim_Gif_Direct(PictureBox& TempPic);
// The bitmap at path becomes frame `frame`; frame 0 first makes a new picture of the bitmap's size.
// Throws FileError("Error when reading file") for a file the reader refuses.
void Load_Bitmap_Frame(const QString& path, int32_t frame);

// The split's converter lines for n frames in runs of `run` frames.
QStringList splitLines(int32_t n, int32_t run);
// Frames per run for a canvas of W x H pixels.
int32_t splitRun(int32_t W, int32_t H);

}  // namespace lv
