#pragma once
// Where the region of a stretch stands after j of n steps. Modes 1 left and 3 top measure the region's
// extent from that edge (0 empty, W or H the whole picture); modes 2 right and 4 bottom its inner boundary,
// the region reaching to the far edge (W or H empty, 0 the whole picture). A stretch over grows the
// region, a stretch away shrinks it. The shares g = j / n and r = (n - j) / n are each their own quotient
// of integers in double, then scaled, rounding halves to even.
#include <cstdint>

namespace lv::stretches {

enum class Motion { Over, Away };

// The region value v of a mode 1 to 4 (0 for any other mode). A one-frame range (n = 0) stands at its end.
int32_t regionValue(Motion m, int32_t mode, int32_t j, int32_t n, int32_t W, int32_t H);
// Whether that region holds any of the picture: v > 0 in modes 1 and 3, v < W or H in modes 2 and 4.
bool regionShows(int32_t mode, int32_t v, int32_t W, int32_t H);

}  // namespace lv::stretches
