#pragma once
// The grey of a pixel as the alpha copies and the mask files take it: the mean of red, green and blue
// rounded to the nearest integer. A sum of three bytes over 3 never ends in one half, so the rounding is
// (sum + 1) \ 3 exactly.
#include <cstdint>

namespace lv {

constexpr uint8_t greyOf(int r, int g, int b) { return static_cast<uint8_t>((r + g + b + 1) / 3); }

}  // namespace lv
