// The exact integer helpers of the kernel library, over their whole input ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lumvane/Internal.h"

using namespace lvk;

namespace {

// To nearest, halves to even.
int nearestEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

TEST(Arithmetic, Div100EveryNumerator) {
    for (int n = 0; n <= 25500; ++n) {
        const int expect = nearestEven(n / 100.0);
        ASSERT_EQ(div100y(static_cast<u16>(2 * n + 100)), expect) << n;
        ASSERT_EQ(div100(static_cast<u16>(n)), expect) << n;
    }
}

TEST(Arithmetic, Div255EveryProductOfTwoBytes) {
    for (int x = 0; x <= 65025; ++x) ASSERT_EQ(div255(static_cast<u16>(x)), nearestEven(x / 255.0)) << x;
}

TEST(Arithmetic, MapAffine100EveryByteForEveryMixOfAByteAndAConstant) {
    // (a v + b) / 100 for every level a with every constant byte k (b = (100 - a) k), and the negative mix
    // (100 - a) v + a (255 - v) with its falling slope
    u8 all[256];
    for (int level = 0; level <= 100; ++level) {
        for (int k = 0; k < 256; ++k) {
            for (int v = 0; v < 256; ++v) all[v] = static_cast<u8>(v);
            mapAffine100(all, 256, level, (100 - level) * k);
            for (int v = 0; v < 256; ++v)
                ASSERT_EQ(all[v], nearestEven((level * v + (100 - level) * k) / 100.0))
                    << level << " " << k << " " << v;
        }
        for (int v = 0; v < 256; ++v) all[v] = static_cast<u8>(v);
        mapAffine100(all, 256, 100 - 2 * level, 255 * level);
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(all[v], nearestEven(((100 - level) * v + level * (255 - v)) / 100.0)) << level << " " << v;
    }
}

TEST(Arithmetic, NoiseFillIsTheStreamOfStepsByteForByte) {
    // fill() runs groups of lanes through blocks of steps; its bytes must be those of step() after step(), 64 a
    // step, a partial last step ending the fill
    for (size_t n : {size_t(1), size_t(63), size_t(64), size_t(65), size_t(4096), size_t(4160), size_t(10000)}) {
        NoiseStream a(12345 + n), b(12345 + n);
        std::vector<u8> got(n + 100), want;
        a.fill(got.data(), n);
        a.fill(got.data() + n, 100);  // the stream goes on where it stopped
        for (size_t m : {n, size_t(100)})
            for (size_t i = 0; i < m; i += 64) {
                b.step();
                const u8* w = reinterpret_cast<const u8*>(b.w);
                want.insert(want.end(), w, w + std::min<size_t>(64, m - i));
            }
        EXPECT_EQ(got, want) << n;
    }
}

TEST(Arithmetic, OneMultiplyFormOfEveryPercentMapIsFound) {
    // the mixes' maps: every level with every constant byte, and the falling negative mix; each found form
    // is checked on every byte by the search itself, so found means exact. The form without the half step
    // exists where the halves can fall on both sides of one line (about half of these maps).
    int missing = 0, direct = 0, total = 0;
    auto look = [&](int a, int b) {
        const Affine100 f = findAffine100(a, b);
        missing += !f.ok;
        direct += f.ok && !f.halfStep;
        ++total;
    };
    for (int level = 0; level <= 100; ++level) {
        for (int k = 0; k < 256; ++k) look(level, (100 - level) * k);
        look(100 - 2 * level, 255 * level);
    }
    EXPECT_EQ(missing, 0);
    EXPECT_GT(direct, total / 3);
}
