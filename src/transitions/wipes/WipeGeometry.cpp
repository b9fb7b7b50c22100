/*
 * Finds where a wipe's edge stands at step j of n and the box on one side of that edge, for the
 * wipe procedures to mix.
 */
#include "transitions/wipes/WipeGeometry.h"

#include "core/VbText.h"

namespace lv::wipes {

int32_t edge(Side side, Direction d, int32_t j, int32_t n, int32_t W, int32_t H) {
    const double E = (side == Side::Right || side == Side::Left) ? W : H;
    // E is W for Right and Left, H otherwise; with W = 100, n = 4, j = 1, Right gives 25, while
    // Left gives 75 for To and also 75 by the (n - j) / n branch.
    if (side == Side::Right || side == Side::Bottom) return roundEvenInt(static_cast<double>(j) / n * E);
    if (d == Direction::To) return roundEvenInt(E - static_cast<double>(j) / n * E);
    return roundEvenInt(static_cast<double>(n - j) / n * E);
}

Box box(Side side, int32_t a, int32_t W, int32_t H) {
    switch (side) {
        case Side::Right: return {0, 0, a, H};
        case Side::Left: return {a, 0, W, H};
        case Side::Bottom: return {0, 0, W, a};
        case Side::Top: return {0, a, W, H};
    }
    // Reached only for a value outside the four sides.
    return {0, 0, -1, -1};
}

}  // namespace lv::wipes
