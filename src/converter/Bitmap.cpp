/*
 * Checks a bitmap's headers and every offset against the byte count once, in the BitmapRows
 * constructor. After that, rows are served straight from the bytes without further checks.
 * decodeBitmap copies each row into a Picture.
 */
#include "converter/Bitmap.h"

namespace converter {

namespace {

// p[3] is widened before the shift, so bit 31 never lands in a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool isBitmap(Bytes bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

BitmapRows::BitmapRows(Bytes b, const std::string& path) : bytes_(b) {
    const auto refuse = [&](const char* why) { return Error(path + ": " + why); };
    // 54 is the 14-byte file header plus the smallest (40-byte) info header.
    if (!isBitmap(b) || b.size() < 54) throw refuse("not a bitmap file");
    const uint32_t dataAt = le32(&b[10]), headerSize = le32(&b[14]);
    if (headerSize < 40 || 14 + static_cast<uint64_t>(headerSize) > b.size()) throw refuse("a bitmap header cut short");
    const int32_t w = static_cast<int32_t>(le32(&b[18])), h = static_cast<int32_t>(le32(&b[22]));
    const uint16_t bits = le16(&b[28]);
    const uint32_t compression = le32(&b[30]), paletteUsed = le32(&b[46]);
    if (compression != 0) throw refuse("a compressed bitmap");
    if (bits != 8 && bits != 24 && bits != 32) throw refuse("a bitmap of a depth other than 8, 24 or 32 bits");
    // Negating INT32_MIN would overflow.
    if (w <= 0 || h == 0 || h == INT32_MIN) throw refuse("a bitmap without pixels");
    const int32_t height = h < 0 ? -h : h;
    // Rows are padded to 4 bytes: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12.
    const uint64_t stride = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
    // dataAt is checked first, so b.size() - dataAt cannot wrap.
    if (dataAt > b.size() || stride * static_cast<uint64_t>(height) > b.size() - dataAt)
        throw refuse("bitmap rows cut short");

    if (bits == 8) {
        // A count of 0 means a full palette of 256.
        const uint64_t entries = paletteUsed == 0 ? 256 : paletteUsed;
        const uint64_t at = 14 + static_cast<uint64_t>(headerSize);
        if (entries > 256 || at + 4 * entries > dataAt) throw refuse("a bitmap palette cut short");
        // Entries are stored blue first with a spare fourth byte, which is masked off and replaced
        // by kOpaque.
        for (uint64_t i = 0; i < entries; ++i) palette_[i] = kOpaque | (le32(&b[at + 4 * i]) & 0x00FFFFFFu);
        // Indices past the palette's end read these entries, since a row byte can take any value.
        for (uint64_t i = entries; i < 256; ++i) palette_[i] = kOpaque;
    }
    width_ = w;
    height_ = height;
    topDown_ = h < 0;
    bits_ = bits;
    dataAt_ = dataAt;
    stride_ = stride;
}

void BitmapRows::row(int32_t y, uint32_t* dst) const {
    const uint8_t* src = bytesOf(y);
    if (bits_ == 24) {
        // The file stores blue first, so src[2] is red.
        for (int32_t x = 0; x < width_; ++x, src += 3) dst[x] = kOpaque | src[2] << 16 | src[1] << 8 | src[0];
    } else if (bits_ == 32) {
        for (int32_t x = 0; x < width_; ++x, src += 4) dst[x] = kOpaque | src[2] << 16 | src[1] << 8 | src[0];
    } else {
        for (int32_t x = 0; x < width_; ++x) dst[x] = palette_[src[x]];
    }
}

void decodeBitmap(Bytes b, const std::string& path, Picture& out) {
    const BitmapRows rows(b, path);
    out.width = rows.width();
    out.height = rows.height();
    out.opaque = true;
    out.px.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int32_t y = 0; y < out.height; ++y) rows.row(y, out.row(y));
}

}  // namespace converter
