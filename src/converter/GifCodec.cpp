/*
 * Turns a rectangle of an indexed picture into a stored frame, and a stored frame back into an
 * indexed picture. encodeFrame picks the code size from the palette, gathers the rectangle's rows
 * into one contiguous plane when needed, and hands them to compressIndices. decodeFrame wraps a
 * whole-screen frame's table and data in a small GIF built in memory. giflib then reads that GIF
 * through fromMemory, which serves the bytes a MemorySource refers to.
 */
#include "converter/GifCodec.h"

#include "converter/GifBlocks.h"
#include "converter/GifLzw.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace converter {

namespace {

// The reader's input: the bytes, held by reference so they must outlive the open reader, and how
// far into them reading has got.
struct MemorySource {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

// giflib's read callback: copies up to n bytes from where the last read stopped and returns how
// many it copied, fewer and at last 0 once the bytes run out.
int fromMemory(GifFileType* g, GifByteType* to, int n) {
    auto& s = *static_cast<MemorySource*>(g->UserData);
    const size_t k = std::min(static_cast<size_t>(n), s.bytes.size() - s.at);
    std::memcpy(to, s.bytes.data() + s.at, k);
    s.at += k;
    return static_cast<int>(k);
}

}  // namespace

GifFrame encodeFrame(const Indexed& pic, Rect r) {
    const std::vector<uint32_t>& palette = pic.palette;
    // The smallest bits whose 2^bits entries cover the palette, at least 1: 5 colours give 3, and
    // 2 or fewer give 1.
    int bits = 1;
    while ((size_t{1} << bits) < palette.size()) ++bits;
    GifFrame f = frameOver(r, pic.transparent, palette, bits);
    const uint8_t* index = pic.index.data();
    std::vector<uint8_t> part;
    // A rectangle narrower than the picture is not one run in the index plane, so its rows are
    // copied one after another into part; a full-width one already is, and is only offset to its
    // first row.
    if (r.w != pic.width) {
        part.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
        for (int32_t y = 0; y < r.h; ++y)
            std::memcpy(&part[static_cast<size_t>(y) * static_cast<size_t>(r.w)],
                        index + static_cast<size_t>(r.y + y) * static_cast<size_t>(pic.width) + static_cast<size_t>(r.x),
                        static_cast<size_t>(r.w));
        index = part.data();
    } else {
        index += static_cast<size_t>(r.y) * static_cast<size_t>(pic.width);
    }
    // No either plane is passed, so each pixel is written as its own index.
    f.data = compressIndices(index, nullptr, static_cast<size_t>(r.w) * static_cast<size_t>(r.h), bits);
    return f;
}

bool decodeFrame(const GifFrame& f, int32_t width, int32_t height, Indexed& out) {
    // Only a frame that covers the screen exactly from its origin, is not interlaced and has its
    // own table can be read this way, since its lines are read as whole rows of out.index.
    if (f.interlaced || f.left != 0 || f.top != 0 || f.width != width || f.height != height || f.colours.empty())
        return false;
    // The frame as a GIF of its own in memory, for giflib's reader.
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The screen's and the image's width and height; the descriptor starts at 13, so its left and
    // top (14 to 17) stay 0.
    putLe16(&gif[6], static_cast<uint32_t>(width));
    putLe16(&gif[8], static_cast<uint32_t>(height));
    putLe16(&gif[18], static_cast<uint32_t>(width));
    putLe16(&gif[20], static_cast<uint32_t>(height));
    // The table is padded with zeros to the size its field announces: 5 colours (15 bytes) give
    // field 2, that is 8 entries or 24 bytes, so 9 zero bytes follow.
    const uint8_t bits = tableField(f.colours.size());
    gif[22] = static_cast<uint8_t>(0x80 | bits);
    gif.insert(gif.end(), f.colours.begin(), f.colours.end());
    gif.resize(gif.size() + (size_t{3} << (bits + 1)) - f.colours.size(), 0);
    // f.data is taken to hold the minimum code size and the sub-blocks with their terminator, as
    // encodeFrame makes it, so only the trailer follows.
    gif.insert(gif.end(), f.data.begin(), f.data.end());
    gif.push_back(0x3B);
    MemorySource source{gif};
    int error = 0;
    GifFileType* g = DGifOpen(&source, fromMemory, &error);
    if (!g) return false;
    // startIndexed comes before reading because rows are read straight into out.index; out may
    // therefore be changed even when false is returned.
    startIndexed(width, height, out);
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    bool ok = DGifGetRecordType(g, &type) == GIF_OK && type == IMAGE_DESC_RECORD_TYPE && DGifGetImageDesc(g) == GIF_OK;
    for (int32_t y = 0; ok && y < height; ++y)
        ok = DGifGetLine(g, &out.index[static_cast<size_t>(y) * static_cast<size_t>(width)], width) == GIF_OK;
    // The reader is closed whether reading succeeded or not.
    DGifCloseFile(g, nullptr);
    if (!ok) return false;
    // RGB byte triples back to 0xRRGGBB; only f.colours is read, so the zero padding adds no
    // entries, and a trailing part triple is dropped.
    for (size_t i = 0; i + 2 < f.colours.size(); i += 3)
        out.palette.push_back(uint32_t{f.colours[i]} << 16 | uint32_t{f.colours[i + 1]} << 8 | f.colours[i + 2]);
    out.transparent = f.transparent;
    out.exact = true;
    return true;
}

}  // namespace converter
