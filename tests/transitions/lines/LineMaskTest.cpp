// The line mask's four rules: the first row or column at its fixed phase, the ramp's direction and wrap,
// one drawn phase for every later row or column, and the draws a mask takes from the shared generator.
#include "core/Random.h"
#include "core/VbText.h"
#include "transitions/lines/LineMask.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lv;
using lines::LineRule;

TEST(LineMask, TheFirstRowOrColumnRampsFromItsFixedPhaseAndWrapsEvery256) {
    // 300 x 260: the ramp of row 0 (or column 0) wraps once.
    const int32_t W = 299, H = 259;
    const struct {
        LineRule rule;
        const char* name;
        std::vector<int> values;  // at t = 0, 1, 2, 255, 256, 257
        bool rows;
    } cases[] = {
        {LineRule::ToRight, "ToRight", {0, 1, 2, 255, 0, 1}, true},
        {LineRule::ToLeft, "ToLeft", {255, 254, 253, 0, 255, 254}, true},
        {LineRule::Down, "Down", {0, 1, 2, 255, 0, 1}, false},
        {LineRule::Up, "Up", {0, 1, 2, 255, 0, 1}, false},  // from row H upward
    };
    const int t[] = {0, 1, 2, 255, 256, 257};
    for (const auto& c : cases) {
        Random::start(3);
        const ColorPlane M = lines::buildLineMask(c.rule, W, H);
        for (size_t k = 0; k < 6; ++k) {
            const int32_t x = c.rows ? t[k] : 0;
            const int32_t y = c.rows ? 0 : (c.rule == LineRule::Up ? H - t[k] : t[k]);
            EXPECT_EQ(M.at(x, y), c.values[k]) << c.name << " at " << t[k];
        }
    }
}

TEST(LineMask, EveryLaterRowOrColumnStartsAtTheNextDrawAndTheLastDrawGoesUnused) {
    // A row (or column) k >= 1 starts at nearest(u_k * 255), u_k the k-th value after the start; one draw
    // follows every row or column, so H + 1 (or W + 1) are taken and the next value is the one after them.
    const int32_t W = 299, H = 40;
    const struct {
        LineRule rule;
        const char* name;
        bool rows;
        int step;
    } cases[] = {
        {LineRule::ToRight, "ToRight", true, 1},
        {LineRule::ToLeft, "ToLeft", true, -1},
        {LineRule::Down, "Down", false, 1},
        {LineRule::Up, "Up", false, 1},
    };
    for (const auto& c : cases) {
        const int32_t lineCount = (c.rows ? H : W) + 1;
        Random::start(11);
        std::vector<double> u;
        for (int32_t k = 0; k <= lineCount; ++k) u.push_back(Random::next());
        Random::start(11);
        const ColorPlane M = lines::buildLineMask(c.rule, W, H);
        EXPECT_EQ(Random::next(), u[lineCount]) << c.name << ": " << lineCount << " draws";
        for (int32_t y = 0; y <= H; ++y)
            for (int32_t x = 0; x <= W; ++x) {
                const int32_t k = c.rows ? y : x;
                const int32_t along = c.rows ? x : (c.rule == LineRule::Up ? H - y : y);
                const int phase = k == 0 ? (c.rule == LineRule::ToLeft ? 255 : 0) : roundEvenInt(u[k - 1] * 255.0);
                ASSERT_EQ(M.at(x, y), ((phase + c.step * along) % 256 + 256) % 256) << c.name << " " << x << ", " << y;
            }
    }
}
