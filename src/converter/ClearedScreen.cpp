#include "converter/ClearedScreen.h"

#include "converter/ChangedRect.h"

#include <algorithm>
#include <bitset>
#include <cstring>

namespace converter {

namespace {

// The colour of a pixel whose colour on the screen before a frame is not known: none equals it.
constexpr uint32_t kUnknown = 0xFE000000u;

// A transparent entry for the frame's table where it has room, whether or not a pixel takes it: a frame to be
// cleared to the background needs one in some readers.
void withTransparent(FrameTable& t, const Change& c, const GlobalTable& global) {
    if (t.transparent >= 0) return;
    if (!t.own.empty()) {
        if (t.own.size() >= 256) return;
        t.transparent = static_cast<int>(t.own.size());
        t.own.push_back(0);
        while ((size_t{1} << t.bits) < t.own.size()) ++t.bits;
        return;
    }
    if (global.used() < global.capacity()) {
        t.transparent = static_cast<int>(global.used());
        return;
    }
    std::bitset<256> taken;
    for (size_t e = 0; e < 256; ++e)
        if (c.changing[e] && t.entryOf[e] >= 0) taken.set(static_cast<size_t>(t.entryOf[e]));
    for (size_t e = 0; e < global.used() && t.transparent < 0; ++e)
        if (!taken[e]) t.transparent = static_cast<int>(e);
}

}  // namespace

void markClear(Indexed& p) {
    if (p.transparent >= 0 && static_cast<size_t>(p.transparent) < p.palette.size())
        p.palette[static_cast<size_t>(p.transparent)] = kClear;
}

bool hasClear(const PictureView& p) {
    const uint32_t* clear = std::find(p.palette, p.palette + p.colours, kClear);
    if (clear == p.palette + p.colours) return false;
    const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    return std::find(p.index, p.index + n, static_cast<uint8_t>(clear - p.palette)) != p.index + n;
}

std::optional<Rect> toClear(const PictureView& now, const PictureView& before) {
    const auto differs = [&](int32_t x, int32_t y) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(now.width) + static_cast<size_t>(x);
        return now.colourAt(i) == kClear && before.colourAt(i) != kClear;
    };
    const auto rowDiffers = [&](int32_t y) {
        for (int32_t x = 0; x < now.width; ++x)
            if (differs(x, y)) return true;
        return false;
    };
    return differingRect(now.width, now.height, rowDiffers, differs);
}

std::optional<Indexed> clearedIn(const PictureView& p, Rect r) {
    Indexed out;
    out.width = p.width;
    out.height = p.height;
    out.palette.assign(p.palette, p.palette + p.colours);
    auto clear = std::find(out.palette.begin(), out.palette.end(), kClear);
    if (clear == out.palette.end()) {
        if (out.palette.size() >= 256) return std::nullopt;
        out.palette.push_back(kClear);
        clear = out.palette.end() - 1;
    }
    const auto entry = static_cast<uint8_t>(clear - out.palette.begin());
    out.index.assign(p.index, p.index + static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        std::memset(&out.index[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(r.x)], entry,
                    static_cast<size_t>(r.w));
    return out;
}

std::optional<Indexed> beforeFrameIn(const PictureView& p, Rect r) {
    if (p.colours >= 256) return std::nullopt;
    Indexed out;
    out.width = p.width;
    out.height = p.height;
    out.palette.assign(p.palette, p.palette + p.colours);
    out.palette.push_back(kUnknown);
    const auto unknown = static_cast<uint8_t>(p.colours);
    out.index.assign(p.index, p.index + static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x);
            if (p.colourAt(i) != kClear) out.index[i] = unknown;
        }
    return out;
}

Indexed clearScreenOf(int32_t width, int32_t height) {
    Indexed out;
    startIndexed(width, height, out);
    out.palette.push_back(kClear);
    return out;
}

GifFrame rectOver(GifWriter& out, const PictureView& now, const PictureView& before, Rect r) {
    const Change c = changeIn(now, before, r);
    FrameTable t = tableFor(now, c, out.global());
    withTransparent(t, c, out.global());
    GifFrame f = encodeChange(now, &before, c, t);
    // A frame coded with every pixel as its colour may go without its transparent entry: it is given back, as
    // no changing pixel takes that entry (a pixel shown already may as well show through).
    if (f.transparent < 0 && t.transparent >= 0 &&
        (f.colours.empty() || static_cast<size_t>(t.transparent) < f.colours.size() / 3))
        f.transparent = t.transparent;
    return f;
}

}  // namespace converter
