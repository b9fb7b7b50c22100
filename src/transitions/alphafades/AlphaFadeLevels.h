#pragma once
// The alpha fades' percentages per frame. Unlike the plain fades' levels, every share here takes the quotient
// of the two frame differences first and then the product with 100, in double, rounding halves to even
// (span 40, 23 steps: 57.49999999999999 gives 57 where the product first gives 57.5 and 58).
#include "transitions/common/FadeLevels.h"

#include <cstdint>

namespace lv::alphafades {

// AFadeTo, frame i of first..last: keep = nearest((last - i) / span x 100) as 16 bits, effect its complement.
fades::Levels toLevels(int32_t i, int32_t first, int32_t last);

// AFadeFrom: x = (i - first) / span x 100; keep = nearest(x), effect = nearest(100 - x), each on its own.
fades::Levels fromLevels(int32_t i, int32_t first, int32_t last);

// The stored fades' share of the stored frame after j of n steps: nearest(j / n x 100).
int32_t storedShare(int32_t j, int32_t n);

}  // namespace lv::alphafades
