#pragma once
// The masks of the diamond, iris and X transitions: a plane of the picture's size (W, H its highest
// indices) whose value in a cell is the level a frame must pass before that cell changes, so low values
// change first. Each is a function of W and H alone, built once per run. The centre is (nearest(W / 2),
// nearest(H / 2)); every quotient is taken in double in the order written and rounded last, halves to even.
// A quotient whose divisor is 0 (a picture one pixel wide or high) counts as 0.
#include "planes/ColorPlane.h"

#include <cstdint>

namespace lv {

// Diamonds around the centre: 0 there, 127 at the middles of the edges, 254 in the corners.
ColorPlane Build_Diamond_Mask(int32_t W, int32_t H);
// Four-pointed stars: 0 along the centre row and column, 255 in the corners.
ColorPlane Build_Iris_Mask(int32_t W, int32_t H);
// 0 along the two diagonals, rising towards the middles of the edges, limited to 255.
ColorPlane Build_X_Mask(int32_t W, int32_t H);

// The stored transitions' diamond: centred on the exact halves W / 2, H / 2, its two terms added unrounded
// and the sum rounded once; 0 at the centre of even sizes, 254 in the corners. Inverted, 255 less the sum,
// rounded once.
ColorPlane Build_Stored_Diamond_Mask(int32_t W, int32_t H, bool inverted);

}  // namespace lv
