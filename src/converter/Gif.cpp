/*
 * Turns GIF bytes into frames as stored and builds frames with tables of their own. parseGif walks
 * the blocks after the header and global table. A graphic control extension's settings wait in
 * `next` until the image descriptor they belong to. Each frame keeps its compressed data
 * untouched, and takes a copy of the global table when it has no local one.
 */
#include "converter/Gif.h"

#include "converter/GifBlocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace converter {

GifFrame frameOver(Rect r, int32_t transparent, const std::vector<uint32_t>& palette, int bits) {
    GifFrame f;
    f.left = r.x;
    f.top = r.y;
    f.width = r.w;
    f.height = r.h;
    f.transparent = transparent;
    if (bits > 0) {
        // The table has 2^bits entries of 3 bytes each, so bits 2 gives 12 bytes; entries past the
        // palette stay 0 (black).
        f.colours.assign(size_t{3} << bits, 0);
        // 0xRRGGBB is split by shifting 16, 8 and 0 for red, green and blue.
        for (size_t e = 0; e < palette.size(); ++e)
            for (size_t c = 0; c < 3; ++c) f.colours[3 * e + c] = static_cast<uint8_t>(palette[e] >> (16 - 8 * c));
    }
    return f;
}

bool isGif(Bytes b) {
    return b.size() >= 6 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0);
}

GifFile parseGif(Bytes b, const std::string& path) {
    const auto damaged = [&](const char* why) { return Error(path + ": " + why); };
    // The header needs 13 bytes: 6 of signature, 4 of screen size, the flags byte at 10, and 2
    // more.
    if (!isGif(b) || b.size() < 13) throw damaged("not a GIF file");
    GifFile gif;
    gif.width = le16(&b[6]);
    gif.height = le16(&b[8]);
    size_t at = 13;
    const size_t globalBytes = tableBytes(b[10]);
    if (at + globalBytes > b.size()) throw damaged("a GIF cut short");
    const std::vector<uint8_t> global(b.begin() + 13, b.begin() + static_cast<ptrdiff_t>(13 + globalBytes));
    at += globalBytes;
    GifFrame next;
    while (at < b.size()) {
        const uint8_t kind = b[at++];
        if (kind == 0x3B) return gif;
        if (kind == 0x21) {
            if (at >= b.size()) break;
            const uint8_t label = b[at++];
            // Disposal bits above 3 are clamped to Previous; the transparent index counts only
            // when bit 0 of the packed byte is set.
            if (label == 0xF9 && at + 5 < b.size() && b[at] >= 4) {
                next.dispose = static_cast<Dispose>(std::min((b[at + 1] >> 2) & 7, 3));
                next.delay = le16(&b[at + 2]);
                next.transparent = (b[at + 1] & 1) ? b[at + 4] : -1;
            } else if (label == 0xFF) {
                if (const size_t count = loopCountAt(b, at)) gif.loopField = le16(&b[count]);
            }
            // A skip that returns 0 ends the walk, and the file is reported as cut short.
            if (!(at = skipSubBlocks(b, at))) break;
        } else if (kind == 0x2C) {
            if (at + 9 > b.size()) break;
            // `next` is reset so that a control extension applies to one frame only.
            GifFrame f = std::move(next);
            next = GifFrame{};
            f.left = le16(&b[at]);
            f.top = le16(&b[at + 2]);
            f.width = le16(&b[at + 4]);
            f.height = le16(&b[at + 6]);
            const uint8_t flags = b[at + 8];
            f.interlaced = flags & 0x40;
            at += 9;
            const size_t localBytes = tableBytes(flags);
            if (at + localBytes > b.size()) break;
            if (localBytes > 0)
                f.colours.assign(b.begin() + static_cast<ptrdiff_t>(at),
                                 b.begin() + static_cast<ptrdiff_t>(at + localBytes));
            else if (!global.empty())
                f.colours = global;
            else
                throw damaged("a GIF frame without colours");
            at += localBytes;
            const size_t start = at;
            // `start` keeps the minimum code size byte, which is skipped before the sub-blocks.
            if (at >= b.size() || !(at = skipSubBlocks(b, at + 1))) break;
            f.data.assign(b.begin() + static_cast<ptrdiff_t>(start), b.begin() + static_cast<ptrdiff_t>(at));
            gif.frames.push_back(std::move(f));
        } else {
            throw damaged("a damaged GIF");
        }
    }
    // Reached when a block runs past the end before the 0x3B trailer.
    throw damaged("a GIF cut short");
}

}  // namespace converter
