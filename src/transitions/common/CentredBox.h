#pragma once
// The centred rectangles of the row, column, cross and box transitions. After n of D steps each moving edge
// stands in from its side by the inset n / D x L / 2 (L is W or H; the quotient first, in double): n = 0
// gives the whole picture, n = D the centre line. A plain run rounds the inset to a 16-bit integer and
// takes L minus it as the far edge; a stored run rounds each edge on its own, the far one from L - inset,
// so where the inset ends in a half and L is odd the far edges differ by one. Bounds are inclusive; a band
// whose near edge passes its far one (x1 = x2 + 1) is empty. Halves round to even.
#include "transitions/common/WipeBox.h"

#include <cstdint>

namespace lv::centred {

using wipes::Box;

// What moves in: a row band its top and bottom (full width), a column band its left and right (full
// height), a box all four sides, a cross a column band and then a row band.
enum class Shape { Rows, Columns, Box, Cross };

enum class Rounding {
    Inset16,   // nearest(inset) as a 16-bit integer, the far edge L minus it
    EachEdge,  // nearest(inset) and nearest(L - inset), each on its own
};

struct Edges {
    int32_t near, far;
    bool operator==(const Edges&) const = default;
};

Edges edges(int32_t n, int32_t D, int32_t L, Rounding r);

// The rectangles BoxMix copies at step n of D, in call order: one, or a cross's column band and row band.
struct Boxes {
    Box box[2];
    int count;
};
Boxes boxes(Shape s, int32_t n, int32_t D, int32_t W, int32_t H, Rounding r);

}  // namespace lv::centred
