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
