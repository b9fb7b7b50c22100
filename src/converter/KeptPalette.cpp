/*
 * Decides whether an opaque picture reduced to its own palette is shown as closely through the
 * previous picture's palette, by comparing sums of squared RGB errors. Pixels whose colour matches
 * the previous source keep the previous entry, and changed pixels take their nearest previous
 * entry. It gives up early after a sparse sample, once half the pixels have changed, or when the
 * running error passes its own. On success `reduced` takes the previous palette and index plane.
 */
#include "converter/KeptPalette.h"

#include "converter/PaletteRefine.h"

#include <algorithm>

namespace converter {

namespace {

// Squared RGB distance; at most 3 × 255² = 195075, so the int sum cannot overflow.
uint64_t error2(uint32_t a, uint32_t b) {
    const int r = static_cast<int>(a >> 16 & 255) - static_cast<int>(b >> 16 & 255);
    const int g = static_cast<int>(a >> 8 & 255) - static_cast<int>(b >> 8 & 255);
    const int bl = static_cast<int>(a & 255) - static_cast<int>(b & 255);
    return static_cast<uint64_t>(r * r + g * g + bl * bl);
}

}  // namespace

bool keepPalette(const Picture& now, Indexed& reduced, const Indexed& before, const Picture* beforeSource) {
    if (reduced.exact || reduced.transparent >= 0 || before.transparent >= 0 || !now.opaque ||
        before.width != now.width || before.height != now.height || now.px.size() != reduced.index.size())
        return false;
    const size_t n = now.px.size();
    const auto sourceBefore = [&](size_t i) {
        return beforeSource ? rgbOf(beforeSource->px[i]) : before.palette[before.index[i]];
    };
    // A picture that changes in most places is written whole either way: a sample of its pixels tells first.
    size_t sampled = 0, moved = 0;
    // Every 61st pixel: for n = 1000 that samples 17 pixels (0, 61, …, 976), and more than 8 moved
    // gives up.
    for (size_t i = 0; i < n; i += 61, ++sampled) moved += rgbOf(now.px[i]) != sourceBefore(i);
    if (2 * moved > sampled) return false;
    uint64_t own = 0, kept = 0;
    std::vector<uint32_t> changed;
    std::vector<size_t> where;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = rgbOf(now.px[i]);
        own += error2(c, reduced.palette[reduced.index[i]]);
        if (c == sourceBefore(i)) {
            kept += error2(c, before.palette[before.index[i]]);
        } else {
            // The exact count matches the sample's test: more than half changed means the own
            // palette stays.
            if (changed.size() == n / 2) return false;
            changed.push_back(c);
            where.push_back(i);
        }
    }
    // The changed pixels' nearest entries a part at a time, given up on once the error passes the own one's.
    constexpr size_t kPart = 1 << 15;
    std::vector<uint8_t> nearest(changed.size()), part;
    for (size_t from = 0; from < changed.size(); from += kPart) {
        // `kept` only grows, so once it passes `own` no later part can help, and the remaining
        // nearestEntries calls are skipped.
        if (kept > own) return false;
        const size_t to = std::min(changed.size(), from + kPart);
        const std::vector<uint32_t> colours(changed.begin() + static_cast<ptrdiff_t>(from),
                                            changed.begin() + static_cast<ptrdiff_t>(to));
        nearestEntries(colours, before.palette, part);
        for (size_t j = from; j < to; ++j) {
            nearest[j] = part[j - from];
            kept += error2(changed[j], before.palette[nearest[j]]);
        }
    }
    if (kept > own) return false;
    reduced.palette = before.palette;
    std::copy(before.index.begin(), before.index.end(), reduced.index.begin());
    for (size_t j = 0; j < where.size(); ++j) reduced.index[where[j]] = nearest[j];
    return true;
}

}  // namespace converter
