#pragma once
// Moving pictures between colour planes and picture boxes through 24-bit device-independent bitmaps:
// rows bottom-up, each pixel blue, green, red, each row padded to a multiple of 4 bytes.
#include "core/PictureBox.h"
#include "planes/ColorPlane.h"

#include <QLabel>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lv {

struct PixelRGB {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PixelRGB&) const = default;
};

// A picture's pixels indexed (x, y), x in 0..w-1, y in 0..h-1, row 0 at the top, x fastest.
struct PixelArray {
    int32_t w = 0, h = 0;
    std::vector<PixelRGB> px;
    void resize(int32_t width, int32_t height) {
        w = width;
        h = height;
        px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), PixelRGB{});
    }
    PixelRGB& at(int32_t x, int32_t y) { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + x]; }
    const PixelRGB& at(int32_t x, int32_t y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + x]; }
};

// The 40-byte bitmap information header; the module sets or reads the first six fields.
struct BitmapInfoHeader {
    int32_t biSize = 0, biWidth = 0, biHeight = 0;
    int16_t biPlanes = 0, biBitCount = 0;
    int32_t biCompression = 0, biSizeImage = 0, biXPelsPerMeter = 0, biYPelsPerMeter = 0, biClrUsed = 0,
            biClrImportant = 0;
};

// Raised with the procedure's source name ("DIBHelper.GetDIBPixels24Bit") and a description.
class DibError : public std::runtime_error {
public:
    DibError(const char* source, const std::string& description)
        : std::runtime_error(std::string(source) + ": " + description), source_(source) {}
    const char* source() const { return source_; }

private:
    const char* source_;
};

// Bytes per DIB row: ((w * bits + 31) \ 32) * 4.
int32_t dibStride(int32_t w, int32_t bitsPerPixel = 24);
// The DIB bytes of the array's top-left w x h pixels (row 0 of the bytes is the picture's bottom row),
// padding 0; and back.
std::vector<uint8_t> toDibBytes(const PixelArray& pixels, int32_t w, int32_t h);
PixelArray fromDibBytes(const std::vector<uint8_t>& bytes, int32_t w, int32_t h);

// What the box's persistent image holds, w x h of its inner area; fills the header (40, w, h, 1, 24, 0).
void GetDIBPixels24Bit(PictureBox& box, BitmapInfoHeader& header, PixelArray& pixels);
// Draws header width x height pixels at the box's top left, 1:1, and makes the result the box's picture.
void SetDIBPixels24Bit(PictureBox& box, const BitmapInfoHeader& header, const PixelArray& pixels);
// Shows the planes' pixels x 0..W-1, y 0..H-1 (W, H of R) as a W x H picture in img, drawn through box,
// which is left without a picture. Where the memory for the picture cannot be had, std::bad_alloc, and img shows
// what it showed.
void Planes_To_Picture(PictureBox& box, QLabel& img, const ColorPlane& R, const ColorPlane& G, const ColorPlane& B);
// Writes "temp<frame>.bmp" in the export folder (core/ExportFolder.h) with the bitmap writer
// (core/BitmapWriter.h): the frame's W x H pixels, from the main buffer for the current frame (it may hold
// edits not yet in the frame), the stored frame otherwise. The current frame stays; the box, which the pixels once went through, is left as it was.
void Save_Frame_Bitmap(PictureBox& box, int32_t frame);

}  // namespace lv
