/*
 * Checks the fade share helpers. toLevels gives a keep share that falls from 100 at the first
 * frame to 0 at the last, and its effect must equal 100 minus that rounded keep. fromLevels rises
 * from 0 to 100, and its keep and effect are each compared with their own rounded value. The
 * stored helpers take step k of M instead of a frame range, and every exact half in these tables
 * rounds to the even neighbour.
 */
#include "transitions/common/FadeLevels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lv::fades;

TEST(FadeLevels, ToKeepFallsToZeroWithHalvesToEven) {
    struct Case {
        int first, last;
        // The table has one entry per frame, and the index i - first picks it: case 10..16 at
        // frame 11 keeps 100 x 5 / 6 = 83.33, which rounds to 83.
        std::vector<int> keep;  // frames first..last
    };
    const Case cases[] = {
        {0, 8, {100, 88, 75, 62, 50, 38, 25, 12, 0}},
        {0, 4, {100, 75, 50, 25, 0}},
        {3, 5, {100, 50, 0}},
        {10, 16, {100, 83, 67, 50, 33, 17, 0}},
    };
    for (const auto& c : cases)
        for (int i = c.first; i <= c.last; ++i) {
            const Levels l = toLevels(i, c.first, c.last);
            EXPECT_EQ(l.keep, c.keep[i - c.first]) << c.first << ".." << c.last << " frame " << i;
            // Over 0..8, frame 1 keeps 87.5, which rounds to 88, so the effect is 12.
            EXPECT_EQ(l.effect, 100 - l.keep) << "the effect is the complement of the rounded keep";
        }
}

TEST(FadeLevels, FromRoundsKeepAndEffectEachOnItsOwn) {
    // span 8: the exact shares 12.5, 37.5, 62.5, 87.5 and their complements each round to even.
    struct Case {
        int i, keep, effect;
    };
    // Over 0..8, frame 3 has keep 37.5 (rounded to 38) and effect 62.5 (rounded to 62); both are
    // checked.
    const Case cases[] = {{0, 0, 100},  {1, 12, 88}, {2, 25, 75}, {3, 38, 62}, {4, 50, 50},
                          {5, 62, 38},  {6, 75, 25}, {7, 88, 12}, {8, 100, 0}};
    for (const auto& c : cases) {
        const Levels l = fromLevels(c.i, 0, 8);
        EXPECT_EQ(l.keep, c.keep) << "frame " << c.i;
        EXPECT_EQ(l.effect, c.effect) << "frame " << c.i;
    }
    const int keep4[] = {0, 25, 50, 75, 100};
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(fromLevels(i, 0, 4).keep, keep4[i]);
}

TEST(FadeLevels, StoredKeepsFollowTheirSteps) {
    // Fade2Stored, T = 10, first 4: M = 6; steps 2..6 (frames 5..9) keep 67, 50, 33, 17, 0.
    const int to[] = {83, 67, 50, 33, 17, 0};
    // Step k of 6 keeps 100 x (6 - k) / 6, so step 1 gives 83.33, which rounds to 83.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(toStoredKeep(k, 6), to[k - 1]) << "step " << k;
    // FadeFromStored, last 3: M = 4; old frames 0..3 keep 25, 50, 75, 100.
    const int from[] = {25, 50, 75, 100};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(fromStoredKeep(k, 4), from[k - 1]) << "step " << k;
    // Halves: M = 8 gives 87.5 -> 88 and 12.5 -> 12 in both directions.
    EXPECT_EQ(toStoredKeep(1, 8), 88);
    // fromStoredKeep(1, 8) is 12.5, which rounds down to the even 12.
    EXPECT_EQ(fromStoredKeep(1, 8), 12);
}
