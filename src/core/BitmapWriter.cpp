/*
 * Builds a whole 24-bit bitmap in memory from three planes and passes it to writeWorkingFile in
 * one call: little-endian header fields at fixed offsets, then rows filled bottom-up, with the
 * callback told as each file row is done.
 */
#include "core/BitmapWriter.h"

#include "core/ReplacingFile.h"

#include <QtEndian>
#include <algorithm>
#include <vector>

namespace lv {

namespace {

void put16(uint8_t* at, uint16_t v) { qToLittleEndian(v, at); }
void put32(uint8_t* at, uint32_t v) { qToLittleEndian(v, at); }

}  // namespace

// For W = 5: 15 bytes, rounded up to 16; the 64-bit product keeps 3 * W from overflowing.
int64_t bitmapRowSize24(int32_t W) { return (3 * static_cast<int64_t>(W) + 3) / 4 * 4; }

void writeBitmap24(const QString& path, const ColorPlane& R, const ColorPlane& G, const ColorPlane& B,
                   const std::function<void(int32_t row)>& afterRow) {
    // The size comes from R alone; a negative size becomes an empty picture, a file of just the 54
    // header bytes.
    const int32_t W = std::max(R.W, 0), H = std::max(R.H, 0);
    const int64_t S = bitmapRowSize24(W);
    std::vector<uint8_t> bytes(static_cast<size_t>(54 + S * H), 0);
    uint8_t* h = bytes.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, static_cast<uint32_t>(54 + S * H));
    put32(h + 10, 54);
    put32(h + 14, 40);
    put32(h + 18, static_cast<uint32_t>(W));
    put32(h + 22, static_cast<uint32_t>(H));
    put16(h + 26, 1);
    put16(h + 28, 24);
    // Compression, image size, resolutions and colour counts stay 0.
    for (int32_t k = 0; k < H; ++k) {
        // File row k holds picture row H-1-k: with H = 3, k = 0 is row 2.
        const int32_t y = H - 1 - k;
        uint8_t* row = h + 54 + S * k;
        for (int32_t x = 0; x < W; ++x) {
            row[3 * x] = B.at(x, y);
            row[3 * x + 1] = G.at(x, y);
            row[3 * x + 2] = R.at(x, y);
        }
        if (afterRow) afterRow(k);
    }
    writeWorkingFile(path, reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

}  // namespace lv
