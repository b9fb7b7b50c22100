// The centred rectangles: the inset's quotient first, halves to even, the plain far edge taken from the
// rounded inset and the stored one rounded on its own, and which edges each shape moves.
#include "transitions/common/CentredBox.h"

#include <gtest/gtest.h>

using namespace lv::centred;

TEST(CentredBox, EdgesRoundTheQuotientFirstAndHalvesToEven) {
    const struct {
        int32_t n, D, L;
        Rounding r;
        Edges edges;
    } cases[] = {
        {1, 2, 479, Rounding::Inset16, {120, 359}},  // 119.75
        {1, 2, 639, Rounding::Inset16, {160, 479}},  // 159.75
        {0, 2, 639, Rounding::Inset16, {0, 639}},
        // The thin end: none for L = 639 (319.5), one for even L, two for L = 637 (318.5) and 641 (320.5).
        {2, 2, 639, Rounding::Inset16, {320, 319}},
        {2, 2, 640, Rounding::Inset16, {320, 320}},
        {2, 2, 638, Rounding::Inset16, {319, 319}},
        {2, 2, 637, Rounding::Inset16, {318, 319}},
        {2, 2, 641, Rounding::Inset16, {320, 321}},
        {1, 2, 10, Rounding::Inset16, {2, 8}},       // 2.5
        {1, 2, 6, Rounding::Inset16, {2, 4}},        // 1.5
        {7, 10, 90, Rounding::Inset16, {31, 59}},    // 0.7 x 90 / 2 = 31.499999999999996, not 31.5
        // Each edge on its own: 106.5 and 532.5 go down, 59.875 and 419.125 to the nearest, 159.5 up and
        // 478.5 down; the plain far edge of 106.5 is 533.
        {1, 3, 639, Rounding::EachEdge, {106, 532}},
        {1, 3, 639, Rounding::Inset16, {106, 533}},
        {1, 4, 479, Rounding::EachEdge, {60, 419}},
        {1, 2, 638, Rounding::EachEdge, {160, 478}},
        // The thin end of a stored band is one line for odd and even L alike.
        {2, 2, 479, Rounding::EachEdge, {240, 240}},
        {2, 2, 480, Rounding::EachEdge, {240, 240}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edges(c.n, c.D, c.L, c.r), c.edges)
            << c.n << "/" << c.D << " of " << c.L << (c.r == Rounding::Inset16 ? " plain" : " stored");
}

TEST(CentredBox, EachShapeMovesItsOwnEdges) {
    const struct {
        Shape shape;
        Boxes boxes;
    } cases[] = {
        {Shape::Rows, {{{0, 120, 639, 359}}, 1}},
        {Shape::Columns, {{{160, 0, 479, 479}}, 1}},
        {Shape::Box, {{{160, 120, 479, 359}}, 1}},
        {Shape::Cross, {{{160, 0, 479, 479}, {0, 120, 639, 359}}, 2}},  // the column band first
    };
    for (const auto& c : cases) {
        const Boxes b = boxes(c.shape, 1, 2, 639, 479, Rounding::Inset16);
        ASSERT_EQ(b.count, c.boxes.count);
        for (int k = 0; k < b.count; ++k) EXPECT_EQ(b.box[k], c.boxes.box[k]) << static_cast<int>(c.shape) << " " << k;
    }
}
