#include "gif/GifDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace lv {

namespace {

// A rectangle of the picture, x0 <= x < x1, y0 <= y < y1; empty where x1 <= x0 or y1 <= y0.
struct Box {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The part of a frame's rectangle inside a picture of W x H.
Box onPicture(const GifFrameHeader& f, int32_t W, int32_t H) {
    return {std::min(f.left, W), std::min(f.top, H), std::min(f.left + f.width, W), std::min(f.top + f.height, H)};
}

// A frame's colours by index: its table's, index `count` and above the transparent colour (index `count` black
// where there is no table at all), every index black where there is no table.
struct Palette {
    uint8_t r[256], g[256], b[256];
    Palette(const GifColours& c, uint8_t transparent) {
        for (int i = 0; i < 256; ++i) {
            uint8_t v[3] = {transparent, transparent, transparent};
            if (i < c.count || (i == c.count && !c.rgb)) {
                for (int k = 0; k < 3; ++k) v[k] = c.rgb ? c.rgb[3 * i + k] : 0;
            }
            r[i] = v[0];
            g[i] = v[1];
            b[i] = v[2];
        }
    }
    void set(int i, uint8_t v) { r[i] = g[i] = b[i] = v; }
};

void fill(RgbPlanes& p, const Box& box, uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t v[3] = {r, g, b};
    const size_t stride = static_cast<size_t>(p.W()) + 1;
    for (int c = 0; c < 3; ++c)
        for (int32_t y = box.y0; y < box.y1; ++y)
            std::memset(p[c].data() + y * stride + box.x0, v[c], static_cast<size_t>(box.x1 - box.x0));
}

// What a frame of disposal 3 covered, given back before the next frame. Its bytes are taken once, as many as
// the whole picture's, and filled only as far as a frame covers: frames of other sizes never leave a block of
// the size before beside a larger one.
class Covered {
public:
    Covered(int32_t W, int32_t H)
        : stride_(static_cast<size_t>(W) + 1), most_(static_cast<size_t>(W) * static_cast<size_t>(H)) {}

    void take(const RgbPlanes& p, const Box& box) {
        box_ = box;
        if (box.empty()) return;
        if (!bytes_) bytes_.reset(new uint8_t[3 * most_]);  // left as it comes: pages never written are not taken
        const size_t w = width(), n = w * static_cast<size_t>(box.y1 - box.y0);
        for (int c = 0; c < 3; ++c)
            for (int32_t y = box.y0; y < box.y1; ++y)
                std::memcpy(bytes_.get() + c * n + (y - box.y0) * w, p[c].data() + at(box.x0, y), w);
    }
    void giveBack(RgbPlanes& p) const {
        if (box_.empty()) return;
        const size_t w = width(), n = w * static_cast<size_t>(box_.y1 - box_.y0);
        for (int c = 0; c < 3; ++c)
            for (int32_t y = box_.y0; y < box_.y1; ++y)
                std::memcpy(p[c].data() + at(box_.x0, y), bytes_.get() + c * n + (y - box_.y0) * w, w);
    }

private:
    size_t width() const { return static_cast<size_t>(box_.x1 - box_.x0); }
    size_t at(int32_t x, int32_t y) const { return static_cast<size_t>(y) * stride_ + static_cast<size_t>(x); }

    size_t stride_, most_;
    Box box_;
    std::unique_ptr<uint8_t[]> bytes_;
};

// Where the r-th row an interlaced frame stores goes, counting only its v rows inside the picture: every 8th
// row from 0, every 8th from 4, every 4th from 2, every 2nd from 1. An opaque frame's row of the first three
// passes is also copied to the rows below it up to the next row of its pass (7, 3 or 1 of them), as Qt's reader
// shows a frame before its later passes come; in a frame read whole those rows are drawn over again.
struct InterlacedRow {
    int32_t y;
    int32_t copies;
};
InterlacedRow interlacedRow(int32_t r, int32_t v) {
    const int32_t pass1 = (v + 7) / 8, pass2 = (v + 3) / 8, pass3 = (v + 1) / 4;
    const auto at = [v](int32_t y, int32_t below) { return InterlacedRow{y, std::min(below, v - 1 - y)}; };
    if (r < pass1) return at(8 * r, 7);
    r -= pass1;
    if (r < pass2) return at(4 + 8 * r, 3);
    r -= pass2;
    if (r < pass3) return at(2 + 4 * r, 1);
    return at(1 + 2 * (r - pass3), 0);
}

}  // namespace

GifScan scanGif(const GifBytes& bytes) {
    GifScan scan;
    GifRecords records(bytes.data(), bytes.size());
    if (!records.isGif()) return scan;
    scan.isGif = true;
    scan.width = records.screen().width;
    scan.height = records.screen().height;
    for (;;) {
        const GifRecords::Next next = records.next();
        if (next != GifRecords::Next::Frame) {
            scan.damaged = next != GifRecords::Next::Trailer;
            break;
        }
        if (scan.frames == 0) {
            const GifFrameHeader& f = records.frame();
            if (scan.width == 0) scan.width = f.left + f.width;
            if (scan.height == 0) scan.height = f.top + f.height;
        }
        const GifRecords::Data data = records.skip();
        if (!data.cut || data.bytes > 0) ++scan.frames;
        if (data.cut) {
            scan.damaged = true;
            break;
        }
    }
    return scan;
}

GifFrames decodeGif(const GifBytes& bytes, const GifScan& scan, const std::function<void(int64_t)>& progress) {
    GifFrames out;
    GifRecords records(bytes.data(), bytes.size());
    const int32_t W = scan.width, H = scan.height;
    if (!records.isGif() || W <= 0 || H <= 0) return out;
    out.frames.reserve(static_cast<size_t>(std::clamp<int64_t>(scan.frames, 0, 1 << 16)));
    const size_t stride = static_cast<size_t>(W) + 1;
    const int background = records.screen().background;

    std::vector<uint8_t> data;
    GifLzw lzw;
    Covered covered(W, H);
    uint8_t transparent = 255;
    GifFrameHeader last;  // the frame before, as it is to be disposed of
    for (;;) {
        const GifRecords::Next next = records.next();
        if (next != GifRecords::Next::Frame) {
            out.damaged = next != GifRecords::Next::Trailer;
            break;
        }
        const GifFrameHeader f = records.frame();
        const GifRecords::Data stored = records.gather(data);
        if (stored.cut && stored.bytes == 0) {
            out.damaged = true;
            break;
        }
        const bool firstFrame = out.frames.empty();
        RgbPlanes canvas;
        if (firstFrame) {
            transparent = f.transparent >= 0 ? 0 : 255;
            canvas = RgbPlanes(W, H);
            const bool covers = f.left == 0 && f.top == 0 && f.width >= W && f.height >= H;
            if (!covers && f.transparent < 0 && background >= 0) {
                const Palette own(f.colours, transparent);
                fill(canvas, {0, 0, W, H}, own.r[background], own.g[background], own.b[background]);
            }
        } else {
            canvas = out.frames.back();
            const Box box = onPicture(last, W, H);
            if (last.disposal == 3) {
                covered.giveBack(canvas);
            } else if (last.disposal == 2 && !box.empty()) {
                if (last.transparent >= 0) {
                    fill(canvas, box, transparent, transparent, transparent);
                } else if (background >= 0) {
                    const Palette was(last.colours, transparent);
                    fill(canvas, box, was.r[background], was.g[background], was.b[background]);
                } else {
                    fill(canvas, box, canvas.R.data()[0], canvas.G.data()[0], canvas.B.data()[0]);
                }
            }
        }
        const Box box = onPicture(f, W, H);
        if (f.disposal == 3) covered.take(canvas, box);

        Palette colours(f.colours, transparent);
        if (firstFrame && f.transparent >= 0) colours.set(f.transparent, transparent);
        const int skip = firstFrame ? -1 : f.transparent;
        const int32_t visible = box.y1 - box.y0, drawn = box.x1 - box.x0;
        uint8_t *R = canvas.R.data(), *G = canvas.G.data(), *B = canvas.B.data();
        const GifLzw::End end = lzw.decode(
            data.data(), stored.bytes, f.codeSize, f.width, f.height,
            [&](int32_t r, const uint8_t* px, int32_t n) {
                if (r >= visible || drawn <= 0) return;
                const InterlacedRow row = f.interlaced ? interlacedRow(r, visible) : InterlacedRow{r, 0};
                const size_t at = static_cast<size_t>(box.y0 + row.y) * stride + static_cast<size_t>(box.x0);
                const int32_t count = std::min(n, drawn);
                if (skip < 0) {
                    for (int32_t x = 0; x < count; ++x) {
                        const uint8_t i = px[x];
                        R[at + x] = colours.r[i];
                        G[at + x] = colours.g[i];
                        B[at + x] = colours.b[i];
                    }
                    if (n == f.width && f.transparent < 0)
                        for (uint8_t* p : {R, G, B})
                            for (int32_t k = 1; k <= row.copies; ++k)
                                std::memcpy(p + at + static_cast<size_t>(k) * stride, p + at, static_cast<size_t>(count));
                } else {
                    for (int32_t x = 0; x < count; ++x) {
                        const uint8_t i = px[x];
                        if (i == skip) continue;
                        R[at + x] = colours.r[i];
                        G[at + x] = colours.g[i];
                        B[at + x] = colours.b[i];
                    }
                }
            });
        out.frames.push_back(std::move(canvas));
        out.facts.push_back({f, end});
        last = f;
        if (progress) progress(static_cast<int64_t>(out.frames.size()));
        // Data that end early in whole sub-blocks leave the frame short and the file readable; only bytes that
        // run out, or a code that means nothing, end the reading.
        if (stored.cut || end == GifLzw::End::Broken) {
            out.damaged = true;
            break;
        }
    }
    return out;
}

}  // namespace lv
