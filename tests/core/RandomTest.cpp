/*
 * Tests the shared generator in lv::Random. start(seed) fixes the sequence, and each next() yields
 * a value in [0, 1) that continues from the last draw. startFromClock begins a sequence from the
 * clock unless a FixedClock is alive, which makes that start repeatable.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using lv::Random;

namespace {

std::vector<double> draws(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(Random::next());
    return v;
}

}  // namespace

TEST(Random, ValuesLieInHalfOpenUnitIntervalAndSpreadEvenly) {
    Random::start(12345);
    std::array<int, 10> bucket{};
    const int n = 100000;
    for (double u : draws(n)) {
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // The asserts above keep u below 1, so u * 10 truncates to an index from 0 to 9; for
        // example 0.37 lands in bucket 3.
        ++bucket[static_cast<size_t>(u * 10)];
    }
    // With 100000 draws each bucket expects 10000 and allows 1000 either way.
    for (int b : bucket) EXPECT_NEAR(b, n / 10, n / 100) << "each tenth of [0, 1) gets about a tenth";
}

TEST(Random, SameStartValueGivesSameSequenceAndNeighboursDiffer) {
    Random::start(7);
    const auto a = draws(20);
    Random::start(7);
    EXPECT_EQ(draws(20), a);
    Random::start(8);
    EXPECT_NE(draws(20), a) << "successive clock readings must start unrelated sequences";
}

TEST(Random, FixedClockMakesClockStartKnownAndReleasesIt) {
    Random::start(99);
    const auto expected = draws(5);
    {
        Random::FixedClock fixed(99);
        Random::startFromClock();
        EXPECT_EQ(draws(5), expected);
    }
    Random::startFromClock();
    const auto first = draws(5);
    Random::startFromClock();
    EXPECT_NE(draws(5), first) << "two starts from the clock begin different sequences";
    EXPECT_NE(first, expected);
}

TEST(Random, SequenceContinuesWhereTheLastDrawLeftIt) {
    Random::start(3);
    const auto whole = draws(6);
    Random::start(3);
    draws(2);
    EXPECT_EQ(draws(4), std::vector<double>(whole.begin() + 2, whole.end()));
}
