#pragma once
// How far each of the two door panels reaches in from its edge after j of n steps: the share of the way
// still to go (opening) or gone (closing), formed first, times the picture's width (horizontal doors) or
// height (vertical doors), halved, in double, rounded halves to even.
#include <cstdint>

namespace lv::doors {

enum class Motion { Open, Close };

// Open: nearest((n - j) / n x size / 2); Close: nearest(j / n x size / 2).
int32_t gap(Motion m, int32_t j, int32_t n, int32_t size);

}  // namespace lv::doors
