#pragma once
// Uncompressed bitmap files: 24 and 32 bits per pixel, and 8 bits with a palette, rows bottom-up or
// top-down. Their pixels come out opaque.
#include "converter/Picture.h"

#include <string>
#include <vector>

namespace converter {

// Whether the bytes start as a bitmap file does.
bool isBitmap(Bytes bytes);

// A bitmap file's pixels a row at a time, straight from its bytes (which must outlive it); an Error naming
// `path` when they hold no bitmap the converter reads, or less than their headers promise.
class BitmapRows {
public:
    BitmapRows(Bytes bytes, const std::string& path);
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Row y, counted from the top, as width() pixels.
    void row(int32_t y, uint32_t* out) const;
    // Row y's bytes as the file holds them: bits() a pixel, blue first, an index into paletteColour at 8.
    const uint8_t* bytesOf(int32_t y) const {
        return &bytes_[dataAt_ + stride_ * static_cast<uint64_t>(topDown_ ? y : height_ - 1 - y)];
    }
    uint16_t bits() const { return bits_; }
    uint32_t paletteColour(uint8_t i) const { return palette_[i]; }

private:
    Bytes bytes_;
    int32_t width_ = 0, height_ = 0;
    bool topDown_ = false;
    uint16_t bits_ = 0;
    uint64_t dataAt_ = 0, stride_ = 0;
    uint32_t palette_[256] = {};
};

// The picture the bytes hold, into `out` (its storage is reused).
void decodeBitmap(Bytes bytes, const std::string& path, Picture& out);

}  // namespace converter
