/*
 * Compares two indexed pictures through their shown planes. Whole rows go through memcmp, and
 * single pixels only within differing rows. now's width is used for both, so before must match its
 * size.
 */
#include "converter/ChangedRect.h"

#include <cstring>

namespace converter {

Rect changedRect(const Indexed& now, const Indexed& before) {
    const int32_t w = now.width;
    const auto row = [w](const Indexed& p, int32_t y) {
        return p.shown + static_cast<size_t>(y) * static_cast<size_t>(w);
    };
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
    return changedRect(
        w, now.height, [&](int32_t y) { return std::memcmp(row(now, y), row(before, y), rowBytes) != 0; },
        [&](int32_t x, int32_t y) { return row(now, y)[x] != row(before, y)[x]; });
}

}  // namespace converter
