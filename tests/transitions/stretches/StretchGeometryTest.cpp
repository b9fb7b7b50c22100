// The region of a stretch after j of n steps, and whether it holds any of the picture.
#include "transitions/stretches/StretchGeometry.h"

#include <gtest/gtest.h>

using namespace lv::stretches;

TEST(StretchGeometry, RegionValues) {
    const struct {
        Motion motion;
        int32_t mode, j, n, W, H, v;
        const char* why;
    } cases[] = {
        {Motion::Over, 1, 1, 2, 101, 9, 50, "50.5 to the even 50"},
        {Motion::Over, 1, 1, 2, 99, 9, 50, "49.5 to the even 50"},
        {Motion::Over, 1, 7, 10, 45, 9, 31, "the quotient first: 0.7 x 45 lies just below 31.5"},
        {Motion::Over, 2, 0, 4, 100, 9, 100, "from the right: the whole width is empty"},
        {Motion::Over, 2, 1, 4, 100, 9, 75, ""},
        {Motion::Over, 2, 4, 4, 100, 9, 0, ""},
        {Motion::Over, 3, 1, 4, 100, 10, 2, "2.5 of the height to 2"},
        {Motion::Over, 4, 1, 4, 100, 10, 8, "7.5 of the height to 8"},
        {Motion::Away, 1, 0, 4, 100, 9, 100, ""},
        {Motion::Away, 1, 1, 4, 100, 9, 75, ""},
        {Motion::Away, 1, 2, 4, 100, 9, 50, ""},
        {Motion::Away, 1, 3, 4, 100, 9, 25, ""},
        {Motion::Away, 1, 4, 4, 100, 9, 0, ""},
        {Motion::Away, 1, 5, 6, 21, 9, 4, "(n - j) / n is its own quotient: 1/6 x 21 = 3.5, not 1 - 5/6"},
        {Motion::Away, 2, 1, 4, 100, 9, 25, ""},
        {Motion::Away, 3, 1, 4, 100, 10, 8, ""},
        {Motion::Away, 4, 1, 4, 100, 10, 2, ""},
        {Motion::Over, 1, 0, 0, 100, 9, 100, "a one-frame range stands at its end"},
        {Motion::Away, 1, 0, 0, 100, 9, 0, "a one-frame range stands at its end"},
        {Motion::Over, 0, 1, 2, 100, 9, 0, "no mode"},
        {Motion::Over, 5, 1, 2, 100, 9, 0, "no mode"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regionValue(c.motion, c.mode, c.j, c.n, c.W, c.H), c.v)
            << int(c.motion) << " mode " << c.mode << " j " << c.j << " n " << c.n << ": " << c.why;
}

TEST(StretchGeometry, ARegionShowsUnlessItIsEmpty) {
    const struct {
        int32_t mode, v;
        bool shows;
    } cases[] = {
        {1, 0, false}, {1, 1, true}, {1, 8, true},   // an extent from the left
        {2, 8, false}, {2, 7, true}, {2, 0, true},   // a boundary, the region to the right edge
        {3, 0, false}, {3, 1, true}, {3, 4, true},
        {4, 4, false}, {4, 3, true}, {4, 0, true},
        {0, 3, false}, {5, 3, false},
    };
    for (const auto& c : cases) EXPECT_EQ(regionShows(c.mode, c.v, 8, 4), c.shows) << "mode " << c.mode << " v " << c.v;
}

TEST(StretchGeometry, CentredBands) {
    // Opening over frames 0 .. 4 of W = 639: x = nearest((4 - j) / 4 x 639 / 2), 319.5 to the even 320.
    // Closing: x = nearest(j / 4 x 639 / 2). Rows of H = 480 / 479 / 481 at the closed end: y = 240.
    const struct {
        Motion motion;
        int32_t j, n, D;
        Band band;
    } cases[] = {
        {Motion::Over, 0, 4, 639, {320, 319}}, {Motion::Over, 1, 4, 639, {240, 399}},
        {Motion::Over, 2, 4, 639, {160, 479}}, {Motion::Over, 3, 4, 639, {80, 559}},
        {Motion::Over, 4, 4, 639, {0, 639}},   {Motion::Away, 0, 4, 639, {0, 639}},
        {Motion::Away, 1, 4, 639, {80, 559}},  {Motion::Away, 3, 4, 639, {240, 399}},
        {Motion::Away, 4, 4, 639, {320, 319}}, {Motion::Away, 4, 4, 480, {240, 240}},
        {Motion::Away, 4, 4, 479, {240, 239}}, {Motion::Away, 4, 4, 481, {240, 241}},
        {Motion::Away, 1, 4, 100, {12, 88}},   {Motion::Away, 2, 4, 100, {25, 75}},  // 12.5 to 12
        {Motion::Away, 3, 4, 100, {38, 62}},   {Motion::Away, 4, 4, 100, {50, 50}},  // 37.5 to 38
        {Motion::Over, 0, 0, 100, {0, 100}},   {Motion::Away, 0, 0, 100, {50, 50}},  // a one-frame range: its end
    };
    for (const auto& c : cases)
        EXPECT_EQ(centreBand(c.motion, c.j, c.n, c.D), c.band)
            << int(c.motion) << " j " << c.j << " n " << c.n << " D " << c.D;
}

TEST(StretchGeometry, WhenACentreStretchCallsItsKernel) {
    const struct {
        bool rows;
        Skip skip;
        Band band;
        int32_t j, n, W;
        bool called;
        const char* why;
    } cases[] = {
        {false, Skip::First, {320, 319}, 0, 4, 639, false, "opening: the first frame skipped"},
        {false, Skip::First, {240, 399}, 1, 4, 639, true, ""},
        {false, Skip::First, {0, 639}, 4, 4, 639, true, "the whole width"},
        {false, Skip::Last, {320, 319}, 4, 4, 639, false, "closing: the last frame skipped"},
        {false, Skip::None, {320, 319}, 4, 4, 639, true, "plain closing under From: the crossed band passed"},
        {false, Skip::None, {0, 0}, 2, 4, 0, false, "a picture one column wide: x < W never holds"},
        {true, Skip::None, {240, 240}, 4, 4, 639, false, "rows, H = 480: equal edges"},
        {true, Skip::None, {240, 239}, 4, 4, 639, true, "rows, H = 479: crossed"},
        {true, Skip::None, {240, 241}, 4, 4, 639, true, "rows, H = 481"},
        {true, Skip::None, {0, 9}, 0, 4, 639, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandCalled(c.rows, c.skip, c.band, c.j, c.n, c.W), c.called) << c.why;
}

TEST(StretchGeometry, SqueezeParts) {
    // An edge squeeze's part is a stretch away's region; it works at every frame inside the range, also where
    // the part rounds to a whole picture or to nothing there, and leaves the two end frames to be written whole.
    const struct {
        int32_t mode, j, n, W, H, v;
        bool squeezed;
    } edges[] = {
        {1, 0, 4, 100, 9, 100, false}, {1, 1, 4, 100, 9, 75, true}, {1, 2, 4, 100, 9, 50, true},
        {1, 3, 4, 100, 9, 25, true},   {1, 4, 4, 100, 9, 0, false},
        {4, 37, 40, 9, 9, 8, true},    {4, 38, 40, 9, 9, 9, true},  {4, 39, 40, 9, 9, 9, true},  // 8.55, 8.775 to H
        {1, 1, 40, 9, 9, 9, true},     {1, 2, 40, 9, 9, 9, true},   {1, 3, 40, 9, 9, 8, true},
        {1, 38, 40, 9, 9, 0, true},    {1, 39, 40, 9, 9, 0, true},  // 0.45 to 0: all of the other picture
        {2, 1, 40, 9, 9, 0, true},     {3, 39, 40, 9, 9, 0, true},
    };
    for (const auto& c : edges) {
        EXPECT_EQ(regionValue(Motion::Away, c.mode, c.j, c.n, c.W, c.H), c.v) << "mode " << c.mode << " j " << c.j;
        EXPECT_EQ(edgeSqueezed(c.j, c.n), c.squeezed) << "mode " << c.mode << " j " << c.j;
    }
    // A centre squeeze mixes before the last frame; across the width only while its gap is below W.
    EXPECT_TRUE(centreSqueezed(false, 0, 0, 4, 100));
    EXPECT_TRUE(centreSqueezed(true, 38, 3, 4, 100));
    EXPECT_FALSE(centreSqueezed(false, 50, 4, 4, 100));
    EXPECT_FALSE(centreSqueezed(true, 50, 4, 4, 100));
    EXPECT_FALSE(centreSqueezed(false, 0, 1, 4, 0));
    EXPECT_TRUE(centreSqueezed(true, 0, 1, 4, 0));
}
