#include "converter/FrameDelta.h"

#include "converter/ChangedRect.h"
#include "converter/GifLzw.h"

#include <algorithm>
#include <cstdint>

namespace converter {

namespace {

int bitsFor(size_t entries) {
    int bits = 1;
    while ((size_t{1} << bits) < entries) ++bits;
    return bits;
}

size_t at(const PictureView& p, int32_t x, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x);
}

}  // namespace

Change changeOf(const PictureView& now, const PictureView* before) {
    Change c;
    const int32_t w = now.width, h = now.height;
    if (!before) {
        c.rect = Rect{0, 0, w, h};
        for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i) c.changing.set(now.index[i]);
        return c;
    }
    const auto differs = [&](int32_t x, int32_t y) {
        const size_t i = at(now, x, y);
        return now.colourAt(i) != before->colourAt(i);
    };
    const auto rowDiffers = [&](int32_t y) {
        for (int32_t x = 0; x < w; ++x)
            if (differs(x, y)) return true;
        return false;
    };
    return changeIn(now, *before, changedRect(w, h, rowDiffers, differs));
}

Change changeIn(const PictureView& now, const PictureView& before, Rect r) {
    Change c;
    c.rect = r;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x) {
            const size_t i = at(now, x, y);
            (now.colourAt(i) != before.colourAt(i) ? c.changing : c.kept).set(now.index[i]);
        }
    return c;
}

FrameTable tableFor(const PictureView& now, const Change& c, GlobalTable& global) {
    FrameTable t;
    t.entryOf.fill(-1);
    // The global table, where the changing colours fit it and the kept ones can be written.
    if (global.capacity() > 0) {
        size_t missing = 0;
        std::vector<uint32_t> entries;
        for (uint32_t e = 0; e < now.colours; ++e)
            if (c.changing[e] && global.find(now.palette[e]) < 0) {
                const uint32_t colour = now.palette[e];
                if (std::find(entries.begin(), entries.end(), colour) == entries.end()) {
                    entries.push_back(colour);
                    ++missing;
                }
            }
        if (global.used() + missing <= global.capacity()) {
            for (const uint32_t colour : entries) global.add(colour);
            std::bitset<256> taken;
            for (uint32_t e = 0; e < now.colours; ++e) {
                t.entryOf[e] = static_cast<int16_t>(global.find(now.palette[e]));
                if (c.changing[e]) taken.set(static_cast<size_t>(t.entryOf[e]));
            }
            if (c.kept.any()) {
                // An entry no changing pixel takes, the lowest (the codes of a frame are as wide as its highest
                // entry needs), a free one when every entry is taken.
                for (size_t e = 0; e < global.used() && t.transparent < 0; ++e)
                    if (!taken[e]) t.transparent = static_cast<int>(e);
                if (t.transparent < 0 && global.used() < global.capacity())
                    t.transparent = static_cast<int>(global.used());
            }
            bool writable = true;  // every kept pixel can be written
            if (t.transparent < 0)
                for (uint32_t e = 0; e < now.colours; ++e)
                    if (c.kept[e] && t.entryOf[e] < 0) writable = false;
            if (writable) {
                t.bits = bitsFor(global.capacity());
                return t;
            }
            t.entryOf.fill(-1);
        }
    }
    // A table of the frame's own: the changing colours, and a transparent entry where it has room (or else the
    // kept colours, all of them then being in the picture's palette).
    const bool all = c.kept.any() && (c.changing.count() >= 256);
    for (uint32_t e = 0; e < now.colours; ++e)
        if (c.changing[e] || (all && c.kept[e])) {
            t.entryOf[e] = static_cast<int16_t>(t.own.size());
            t.own.push_back(now.palette[e]);
        }
    if (c.kept.any() && t.own.size() < 256) {
        t.transparent = static_cast<int>(t.own.size());
        t.own.push_back(0);
    }
    if (t.own.empty()) t.own.push_back(0);
    t.bits = bitsFor(t.own.size());
    return t;
}

GifFrame encodeChange(const PictureView& now, const PictureView* before, const Change& c, const FrameTable& t) {
    const Rect r = c.rect;
    const size_t n = static_cast<size_t>(r.w) * static_cast<size_t>(r.h);
    // Each pixel's own entry (-1: none), and whether the screen shows it already.
    std::vector<int16_t> own(n);
    std::vector<uint8_t> shown;
    if (before && c.kept.any()) shown.assign(n, 0);
    bool ownAll = true, anyShown = false;
    size_t k = 0;
    for (int32_t y = r.y; y < r.y + r.h; ++y)
        for (int32_t x = r.x; x < r.x + r.w; ++x, ++k) {
            const size_t i = at(now, x, y);
            own[k] = t.entryOf[now.index[i]];
            if (!shown.empty() && now.colourAt(i) == before->colourAt(i)) {
                shown[k] = 1;
                anyShown = true;
            }
            if (own[k] < 0) ownAll = false;  // only a pixel shown already lacks one
        }
    // The ways the frame can be written: every pixel as its colour (no transparent entry needed), every pixel
    // shown already as the transparent entry, or either, as lets the codes run on.
    enum class Way { Own, Clear, Either };
    std::vector<Way> ways;
    if (ownAll) ways.push_back(Way::Own);
    if (anyShown && t.transparent >= 0) {
        ways.push_back(Way::Clear);
        for (size_t j = 0; j < n; ++j)
            if (shown[j] && own[j] >= 0) {  // a pixel that can go either way
                ways.push_back(Way::Either);
                break;
            }
    }
    // The table gives every pixel a way to be written (tableFor).
    if (ways.empty()) throw Error("a frame's colours are missing from its table");
    // The pixels from..from+count as indices (and the ones that may take the transparent entry instead), and the
    // code size the way's highest entry needs in the whole rectangle.
    int highestAll = 0, highestChanging = 0;
    for (size_t j = 0; j < n; ++j) {
        highestAll = std::max<int>(highestAll, own[j]);
        if (shown.empty() || !shown[j]) highestChanging = std::max<int>(highestChanging, own[j]);
    }
    std::vector<uint8_t> index(n);
    std::vector<int16_t> either;
    int bits = 1;
    const auto fill = [&](Way way, size_t from, size_t count) {
        either.clear();
        const auto clear = static_cast<uint8_t>(std::max(t.transparent, 0));
        const int16_t* o = own.data();
        uint8_t* to = index.data();
        const size_t end = from + count;
        switch (way) {
        case Way::Own:
            for (size_t j = from; j < end; ++j) to[j] = static_cast<uint8_t>(o[j]);
            bits = bitsFor(static_cast<size_t>(highestAll) + 1);
            break;
        case Way::Clear:
            for (size_t j = from; j < end; ++j) to[j] = shown[j] ? clear : static_cast<uint8_t>(o[j]);
            bits = bitsFor(static_cast<size_t>(std::max(highestChanging, t.transparent)) + 1);
            break;
        case Way::Either:
            either.assign(n, -1);
            for (size_t j = from; j < end; ++j) {
                to[j] = o[j] < 0 ? clear : static_cast<uint8_t>(o[j]);
                if (shown[j] && o[j] >= 0) either[j] = static_cast<int16_t>(t.transparent);
            }
            bits = bitsFor(static_cast<size_t>(std::max(highestAll, t.transparent)) + 1);
            break;
        }
    };
    const auto codes = [&](size_t from, size_t count) {
        return compressIndices(index.data() + from, either.empty() ? nullptr : either.data() + from, count, bits);
    };
    // Whichever way codes shortest; on a large rectangle, as a band of rows across its middle codes (the
    // rectangle is coded once, not once a way).
    constexpr size_t kBand = size_t{1} << 13;
    Way way = ways.front();
    std::vector<uint8_t> best;
    if (ways.size() > 1) {
        const bool band = n > 2 * kBand;
        const size_t rows = std::min<size_t>(static_cast<size_t>(r.h), std::max<size_t>(1, kBand / static_cast<size_t>(r.w)));
        const size_t from = band ? (static_cast<size_t>(r.h) - rows) / 2 * static_cast<size_t>(r.w) : 0,
                     count = band ? rows * static_cast<size_t>(r.w) : n;
        size_t shortest = SIZE_MAX;
        for (const Way w : ways) {
            fill(w, from, count);
            std::vector<uint8_t> data = codes(from, count);
            if (data.size() < shortest) {
                shortest = data.size();
                way = w;
                if (!band) best = std::move(data);
            }
        }
    }
    if (best.empty()) {
        fill(way, 0, n);
        best = codes(0, n);
    }
    const bool bestTransparent = way != Way::Own;
    // A table of the frame's own goes without its transparent entry, its last, when that is not written.
    std::vector<uint32_t> table = t.own;
    if (!bestTransparent && t.transparent >= 0 && static_cast<size_t>(t.transparent) + 1 == table.size() &&
        table.size() > 1)
        table.pop_back();
    GifFrame f = frameOver(r, bestTransparent ? t.transparent : -1, table, table.empty() ? 0 : bitsFor(table.size()));
    f.data = std::move(best);
    return f;
}

}  // namespace converter
