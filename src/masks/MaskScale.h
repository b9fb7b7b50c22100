#pragma once
// A mask plane of any size brought to the picture's by nearest neighbour: picture pixel x of 0..W takes mask
// pixel nearest((x / W) x Wm) of 0..Wm, the quotient first, halves to even, and likewise for y. A picture
// one pixel across (W = 0) takes the mask's first column, whatever the mask's width.
#include "planes/ColorPlane.h"

#include <cstdint>

namespace lv {

int32_t maskIndex(int32_t x, int32_t W, int32_t Wm);
// The plane itself where the sizes agree.
ColorPlane scaleMask(ColorPlane mask, int32_t W, int32_t H);

}  // namespace lv
