/*
 * Checks the dissolve levels on a 0..256 scale and the random mask. toLevel rises from 0 at the
 * first frame to 256 at the last, and fromLevel gives the same values in reverse order. drawnMask
 * fills a byte plane from the shared lv::Random generator, one column at a time. Each mask value
 * is next() x 255, rounded to even, so reseeding with the same number repeats the mask.
 */
#include "transitions/dissolves/DissolveLevels.h"

#include "core/Random.h"
#include "core/VbText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lv::dissolves;

TEST(DissolveLevels, PlainLevelsDivideFirstAndRoundHalvesToEven) {
    struct Case {
        int first, last;
        // Case 5..8: frame 6 is 1 / 3 x 256 = 85.33, which gives 85, and frame 7 is 170.67, which
        // gives 171.
        std::vector<int> to;  // frames first..last
    };
    const Case cases[] = {
        {0, 2, {0, 128, 256}},
        {5, 8, {0, 85, 171, 256}},
        {0, 4, {0, 64, 128, 192, 256}},
    };
    for (const auto& c : cases)
        for (int i = c.first; i <= c.last; ++i) {
            EXPECT_EQ(toLevel(i, c.first, c.last), c.to[i - c.first]) << "To frame " << i;
            // fromLevel at frame i must match the To table read from the far end, at position last
            // - i.
            EXPECT_EQ(fromLevel(i, c.first, c.last), c.to[c.last - i]) << "From frame " << i;
        }
    // span 512: 0.5 rounds to 0, 1.5 to 2.
    EXPECT_EQ(toLevel(1, 0, 512), 0);
    // 2 / 512 x 256 is exactly 1, with no rounding.
    EXPECT_EQ(toLevel(2, 0, 512), 1);
    EXPECT_EQ(toLevel(3, 0, 512), 2);
}

TEST(DissolveLevels, StoredLevels) {
    // Dissolve2Stored, T = 10, first 6: it mixes frames 6..9, at 0, 85, 171, 256.
    const int to[] = {0, 85, 171, 256};
    for (int i = 6; i <= 9; ++i) EXPECT_EQ(toLevel(i, 6, 9), to[i - 6]);
    // DissolveFromStored, last 2, F = 5: it mixes frames 2..4 (N = 2 .. F - 1), at 256, 128, 0.
    const int from[] = {256, 128, 0};
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(fromLevel(i, 2, 4), from[i - 2]);
}

TEST(DissolveLevels, DrawnMaskFillsColumnsFirstFromTheSharedGenerator) {
    // 3 x 2 pixels: the draws go (0,0), (0,1), (1,0), (1,1), (2,0), (2,1).
    lv::Random::start(41);
    std::vector<int> expected;
    for (int k = 0; k < 6; ++k) expected.push_back(lv::roundEvenInt(lv::Random::next() * 255.0));
    lv::Random::start(41);
    // The arguments are the inclusive maximum x and y, so (2, 1) draws a 3 x 2 plane.
    const lv::ColorPlane m = drawnMask(2, 1);
    int k = 0;
    // x is the outer loop, which matches the column-first order of the draws.
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) EXPECT_EQ(m.at(x, y), expected[k++]) << x << "," << y;
}

TEST(DissolveLevels, DrawnMaskReachesBothEndsOfTheByteRange) {
    lv::Random::start(5);
    // There are 100 x 100 = 10000 draws from seed 5, and both 0 and 255 are expected among them.
    const lv::ColorPlane m = drawnMask(99, 99);
    // Starting at the opposite ends lets the first pixel move both bounds.
    int lowest = 255, highest = 0;
    for (uint8_t v : m.px) {
        lowest = std::min<int>(lowest, v);
        highest = std::max<int>(highest, v);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 255);
}
