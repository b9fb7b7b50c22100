/*
 * Turns a step count into the inclusive edges of a centred band, and into the one or two boxes
 * each shape copies from them.
 */
#include "transitions/common/CentredBox.h"

#include "core/VbText.h"

namespace lv::centred {

namespace {
double inset(int32_t n, int32_t D, int32_t L) { return static_cast<double>(n) / D * L / 2.0; }
}  // namespace

Edges edges(int32_t n, int32_t D, int32_t L, Rounding r) {
    const double k = inset(n, D, L);
    if (r == Rounding::Inset16) {
        // The rounded inset is kept as a 16-bit integer and the far edge is L minus it, so both
        // edges mirror each other: L = 9 with inset 2.5 gives 2 and 7.
        const auto near = static_cast<int16_t>(roundEvenInt(k));
        return {near, L - near};
    }
    return {roundEvenInt(k), roundEvenInt(L - k)};
}

Boxes boxes(Shape s, int32_t n, int32_t D, int32_t W, int32_t H, Rounding r) {
    const Edges x = s == Shape::Rows ? Edges{0, W} : edges(n, D, W, r);
    const Edges y = s == Shape::Columns ? Edges{0, H} : edges(n, D, H, r);
    // A cross is two full-length bands, the column band first, which meet in the middle.
    if (s == Shape::Cross) return {{{x.near, 0, x.far, H}, {0, y.near, W, y.far}}, 2};
    return {{{x.near, y.near, x.far, y.far}}, 1};
}

}  // namespace lv::centred
