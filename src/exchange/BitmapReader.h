#pragma once
// The program's own bitmap reader, for the frames the converter writes: uncompressed files of 8 bits per
// pixel with a palette (a colour count of 0 meaning 256) or of 24 bits, with an information header of 40
// bytes or a longer one. Rows are read where the file header says they start. Nothing is taken from a file
// before every size in it has been checked against the file's real length.
#include "planes/ColorPlane.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace lv {

inline constexpr int16_t kBitmapRead = 0;
inline constexpr int16_t kNotABitmap = -1;       // the file does not start with "BM"
inline constexpr int16_t kBitmapTooFewBits = -2; // fewer than 8 bits per pixel
inline constexpr int16_t kBitmapCompressed = -3; // any compression
inline constexpr int16_t kBitmapRefused = -4;    // anything else this reader does not take

// A picture read from a bitmap: W x H pixels in planes (0..W, 0..H) whose column W and row H stay 0.
struct BitmapPicture {
    int32_t W = 0, H = 0;
    RgbPlanes planes;
};

// A bitmap has at least one pixel and a size the host can hold; any other is refused.
bool bitmapSizeAccepted(int32_t W, int32_t H);

// Reads the file into picture and returns kBitmapRead, or returns one of the refusals and leaves picture as
// it was. With a size given, a picture of another size is refused too.
int16_t Read_Bitmap(const QString& path, BitmapPicture& picture, std::optional<std::pair<int32_t, int32_t>> size = {});
int16_t readBitmapBytes(QByteArrayView file, BitmapPicture& picture,
                        std::optional<std::pair<int32_t, int32_t>> size = {});

}  // namespace lv
