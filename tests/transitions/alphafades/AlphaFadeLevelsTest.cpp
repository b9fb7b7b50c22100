#include "transitions/alphafades/AlphaFadeLevels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lv;

TEST(AlphaFadeLevels, PlainLevelsPerFrame) {
    // Span 8: the exact shares 12.5, 37.5, 62.5, 87.5 round to even. Span 40: 23 / 40 x 100 is
    // 57.49999999999999 with the quotient taken first (100 x 23 / 40 would be 57.5, rounding to 58).
    struct Case {
        bool to;
        int32_t first, last;
        std::vector<int32_t> keep, effect;  // frames first..last
    };
    const Case cases[] = {
        {true, 0, 8, {100, 88, 75, 62, 50, 38, 25, 12, 0}, {0, 12, 25, 38, 50, 62, 75, 88, 100}},
        {false, 0, 8, {0, 12, 25, 38, 50, 62, 75, 88, 100}, {100, 88, 75, 62, 50, 38, 25, 12, 0}},
        {true, 10, 14, {100, 75, 50, 25, 0}, {0, 25, 50, 75, 100}},
    };
    for (const Case& c : cases)
        for (int32_t i = c.first; i <= c.last; ++i) {
            const fades::Levels l = c.to ? alphafades::toLevels(i, c.first, c.last)
                                         : alphafades::fromLevels(i, c.first, c.last);
            const auto k = static_cast<size_t>(i - c.first);
            EXPECT_EQ(l.keep, c.keep[k]) << c.to << " frame " << i;
            EXPECT_EQ(l.effect, c.effect[k]) << c.to << " frame " << i;
        }
    // To: the keep of frame 17 of 0..40 is 57 and the effect its complement 43. From: frame 23 keeps 57, and
    // its effect rounds 42.50000000000001 on its own to 43.
    EXPECT_EQ(alphafades::toLevels(17, 0, 40).keep, 57);
    EXPECT_EQ(alphafades::toLevels(17, 0, 40).effect, 43);
    EXPECT_EQ(alphafades::fromLevels(23, 0, 40).keep, 57);
    EXPECT_EQ(alphafades::fromLevels(23, 0, 40).effect, 43);
}

TEST(AlphaFadeLevels, StoredSharesTakeTheQuotientFirst) {
    const int32_t four[] = {0, 25, 50, 75, 100};
    for (int32_t j = 0; j <= 4; ++j) EXPECT_EQ(alphafades::storedShare(j, 4), four[j]) << j;
    EXPECT_EQ(alphafades::storedShare(1, 8), 12);
    EXPECT_EQ(alphafades::storedShare(3, 8), 38);
    EXPECT_EQ(alphafades::storedShare(23, 40), 57);
}
