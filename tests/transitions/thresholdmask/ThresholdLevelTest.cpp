/*
 * Checks level(j, n), which scales step j of n onto 0..255, against a table for every step, with
 * exact halves going to the even neighbour.
 */
#include "transitions/thresholdmask/ThresholdLevel.h"

#include <gtest/gtest.h>
#include <vector>

using lv::thresholdmask::level;

TEST(ThresholdLevelTest, StepsOfARangeQuotientFirstHalvesToEven) {
    struct Case {
        int32_t n;
        std::vector<int32_t> levels;  // steps 0 .. n
    };
    // 4/9 × 255 is 113.33 and goes down to 113; 2/9 × 255 is 56.67 and goes up to 57.
    const Case cases[] = {
        {4, {0, 64, 128, 191, 255}},  // 127.5 goes to the even 128
        {3, {0, 85, 170, 255}},
        {9, {0, 28, 57, 85, 113, 142, 170, 198, 227, 255}},
    };
    for (const Case& c : cases)
        for (int32_t j = 0; j <= c.n; ++j) EXPECT_EQ(level(j, c.n), c.levels[static_cast<size_t>(j)]) << j << "/" << c.n;
}
