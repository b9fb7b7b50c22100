#pragma once
// The share of a blind or line frame: at step j of n the incoming picture shows at j / n of 255, the
// quotient taken first in double, rounded last with halves to even. Step 0 is 0, step n is 255; no steps
// at all count their quotient as 0.
#include <cstdint>

namespace lv::blinds {

int32_t level(int32_t j, int32_t n);

}  // namespace lv::blinds
