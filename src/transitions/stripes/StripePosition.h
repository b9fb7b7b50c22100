#pragma once
// Where a stripe transition stands at one frame: the position handed to the stripe kernel.
#include <cstdint>

namespace lv::stripes {

// n steps of span over the travel (W for horizontal stripes, H for vertical ones): the quotient first, then
// the product, rounded to the nearest whole number with halves to even. 0 at n = 0, the travel at n = span.
int32_t position(int32_t n, int32_t span, int32_t travel);

}  // namespace lv::stripes
