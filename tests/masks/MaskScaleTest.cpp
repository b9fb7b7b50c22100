#include "masks/MaskScale.h"

#include "support/Planes.h"

#include <gtest/gtest.h>

using lv::maskIndex;

TEST(MaskScaleTest, APicturePixelTakesTheNearestMaskPixelQuotientFirst) {
    struct Case {
        int32_t x, W, Wm, expected;
    };
    const Case cases[] = {
        {0, 4, 2, 0},   {1, 4, 2, 0},  // 0.5 goes to the even 0
        {3, 4, 2, 2},                  // 1.5 goes to the even 2
        {4, 4, 2, 2},   {4, 4, 9, 9},  // the last pixel takes the mask's last
        {2, 6, 1, 0},   {4, 6, 1, 1},  // 0.333.. and 0.666..
        {0, 0, 7, 0},                  // a picture one pixel across: the mask's first, no division by 0
        {3, 9, 0, 0},                  // a mask one pixel across
    };
    for (const Case& c : cases) EXPECT_EQ(maskIndex(c.x, c.W, c.Wm), c.expected) << c.x << " " << c.W << " " << c.Wm;
}

TEST(MaskScaleTest, AMaskOfAnotherSizeIsScaledByNearestNeighbour) {
    // Mask 3 x 2 (Wm 2, Hm 1) onto a picture 5 x 1 (W 4, H 0): columns 0 0 1 2 2 of row 0.
    const lv::ColorPlane mask = lvtest::plane(2, 1, {10, 20, 30, 40, 50, 60});
    EXPECT_EQ(lv::scaleMask(mask, 4, 0), lvtest::plane(4, 0, {10, 10, 20, 30, 30}));
    // A picture one pixel wide and high takes the mask's first pixel.
    EXPECT_EQ(lv::scaleMask(mask, 0, 0), lvtest::plane(0, 0, {10}));
    EXPECT_EQ(lv::scaleMask(mask, 2, 1), mask);
}
