#pragma once
// Plane builders for tests.
#include "planes/ColorPlane.h"

#include <initializer_list>

namespace lvtest {

lv::RgbPlanes solid(int32_t W, int32_t H, int r, int g, int b);
// A plane from its bytes, row by row (W+1 bytes a row).
lv::ColorPlane plane(int32_t W, int32_t H, std::initializer_list<int> bytes);
// A plane whose byte at (x, y) is (x * 16 + y * 3 + salt) & 255, to tell positions apart.
lv::ColorPlane pattern(int32_t W, int32_t H, int salt = 0);
lv::RgbPlanes patterned(int32_t W, int32_t H);

}  // namespace lvtest
