/*
 * Maps picture coordinates onto mask coordinates by nearest neighbour, one plane at a time.
 */
#include "masks/MaskScale.h"

#include "core/VbText.h"

#include <vector>

namespace lv {

int32_t maskIndex(int32_t x, int32_t W, int32_t Wm) {
    if (W == 0) return 0;
    // For x = 1, W = 3, Wm = 4: 1/3 x 4 = 1.33, index 1; for x = 1, W = 2, Wm = 1 the value is
    // 0.5, which rounds to even 0.
    return roundEvenInt(static_cast<double>(x) / static_cast<double>(W) * static_cast<double>(Wm));
}

ColorPlane scaleMask(ColorPlane mask, int32_t W, int32_t H) {
    if (mask.W == W && mask.H == H) return mask;
    // Column indices are worked out once and reused for every row.
    std::vector<int32_t> sx(static_cast<size_t>(W) + 1);
    for (int32_t x = 0; x <= W; ++x) sx[static_cast<size_t>(x)] = maskIndex(x, W, mask.W);
    ColorPlane out(W, H);
    for (int32_t y = 0; y <= H; ++y) {
        const int32_t sy = maskIndex(y, H, mask.H);
        for (int32_t x = 0; x <= W; ++x) out.at(x, y) = mask.at(sx[static_cast<size_t>(x)], sy);
    }
    return out;
}

}  // namespace lv
