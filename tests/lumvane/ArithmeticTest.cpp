// The exact integer helpers of the kernel library over their whole input ranges, and the loops that use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "lumvane/Internal.h"
#include "lumvane/Tuning.h"

using namespace lvk;

namespace {

// To nearest, halves to even.
int nearestEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The bytes a noise call started from start takes for its planes of n bytes: each plane whole steps of 64 bytes of
// the stream, then the first bytes of one more.
std::vector<u8> streamBytes(uint64_t start, size_t n, int planes) {
    NoiseStream ref(splitmix(start));
    std::vector<u8> noise;
    for (int plane = 0; plane < planes; ++plane)
        for (size_t i = 0; i < n; i += 64) {
            ref.step();
            const u8* w = reinterpret_cast<const u8*>(ref.w);
            noise.insert(noise.end(), w, w + std::min<size_t>(64, n - i));
        }
    return noise;
}

// WhiteNoise, or WhiteNoiseAlpha where alpha is given, on three planes of W + 1 bytes held one after another.
void noiseCall(std::vector<u8>& pic, const u8* alpha, int level, int W, uint64_t start) {
    const size_t n = static_cast<size_t>(W) + 1;
    LumvaneNextNoiseStart(start);
    if (alpha)
        WhiteNoiseAlpha(pic.data(), pic.data() + n, pic.data() + 2 * n, alpha, level, W, 0);
    else
        WhiteNoise(pic.data(), pic.data() + n, pic.data() + 2 * n, level, W, 0);
}

// (level noise + (100 - level) v) / 100, then (v (255 - a) + noisy a) / 255 where there is an alpha byte.
int noiseFormula(int v, int noise, int level, const int* a) {
    const int noisy = nearestEven((level * noise + (100 - level) * v) / 100.0);
    return a ? nearestEven((v * (255 - *a) + noisy * *a) / 255.0) : noisy;
}

}  // namespace

TEST(Arithmetic, Div100EveryNumerator) {
    for (int n = 0; n <= 25500; ++n) {
        const int expect = nearestEven(n / 100.0);
        ASSERT_EQ(div100y(static_cast<u16>(2 * n + 100)), expect) << n;
        ASSERT_EQ(div100(static_cast<u16>(n)), expect) << n;
        ASSERT_EQ(div100q(static_cast<u16>(n)), expect) << n;
    }
}

TEST(Arithmetic, Div255EveryProductOfTwoBytes) {
    for (int x = 0; x <= 65025; ++x) ASSERT_EQ(div255(static_cast<u16>(x)), nearestEven(x / 255.0)) << x;
}

TEST(Arithmetic, EveryByteForEveryMixOfAByteAndAConstant) {
    // (a v + b) / 100 for every level a with every constant byte k (b = (100 - a) k), and the negative mix
    // (100 - a) v + a (255 - v) with its falling slope; 256 bytes for the vector loops and 17 for the tail
    std::vector<u8> all(273);
    auto fresh = [&] {
        for (size_t v = 0; v < all.size(); ++v) all[v] = static_cast<u8>(v);
    };
    for (int level = 0; level <= 100; ++level) {
        for (int k = 0; k < 256; ++k) {
            fresh();
            MixBufferColor(all.data(), all.data(), all.data(), static_cast<u8>(k), 0, 0, level, 272, 0);
            for (size_t v = 0; v < all.size(); ++v)
                ASSERT_EQ(all[v], nearestEven((level * (v & 255) + (100 - level) * k) / 100.0))
                    << level << " " << k << " " << v;
        }
        fresh();
        MixBufferNegative(all.data(), all.data(), all.data(), level, 272, 0);
        for (size_t v = 0; v < all.size(); ++v)
            ASSERT_EQ(all[v], nearestEven(((100 - level) * (v & 255) + level * (255 - (v & 255))) / 100.0))
                << level << " " << v;
    }
}

namespace {

// The picture after the noise call, with and without alpha, against the formula byte by byte.
void expectNoiseMixed(const std::vector<u8>& pic, const std::vector<u8>& alpha, const std::vector<u8>& noise,
                      int level, int W, uint64_t start) {
    const size_t n = static_cast<size_t>(W) + 1;
    for (bool withAlpha : {false, true}) {
        std::vector<u8> got = pic;
        noiseCall(got, withAlpha ? alpha.data() : nullptr, level, W, start);
        for (size_t i = 0; i < 3 * n; ++i) {
            const int a = alpha[i % n];
            ASSERT_EQ(got[i], noiseFormula(pic[i], noise[i], level, withAlpha ? &a : nullptr))
                << W << " " << level << " " << withAlpha << " " << i;
        }
    }
}

}  // namespace

TEST(Arithmetic, NoiseIsTheGeneratorsStreamMixedByTheFormula) {
    // each plane takes the next bytes of the stream started from the call's start value: whole steps of 64
    // bytes, then the first bytes of one more; then (level noise + (100 - level) v) / 100 and the alpha weighting
    for (int W : {0, 62, 63, 100, 4095, 4160}) {
        const size_t n = static_cast<size_t>(W) + 1;
        const uint64_t start = 977 + n;
        const std::vector<u8> noise = streamBytes(start, n, 3);
        std::vector<u8> alpha(n), pic(3 * n);
        for (size_t i = 0; i < n; ++i) alpha[i] = static_cast<u8>(i * 37);
        for (size_t i = 0; i < 3 * n; ++i) pic[i] = static_cast<u8>(i * 11 + 3);
        for (int level : {100, 37}) {
            expectNoiseMixed(pic, alpha, noise, level, W, start);
            if (HasFatalFailure()) return;
        }
    }
}

TEST(Arithmetic, NoiseMixesEveryPictureByteWithEveryNoiseByteAtEveryLevel) {
    // The stream is known ahead, so each picture byte is chosen against its noise byte: the k-th time a noise
    // value comes, the picture byte is k mod 256, and every pair of the two occurs (each of the 256 noise values
    // comes well over 256 times in 3 x 65536 bytes). Alpha bytes run through every value along the planes.
    constexpr int W = 65535;
    const size_t n = W + 1;
    const uint64_t start = 31337;
    const std::vector<u8> noise = streamBytes(start, n, 3);
    std::vector<u8> pic(3 * n), alpha(n);
    std::vector<int> seen(256, 0);
    for (size_t i = 0; i < 3 * n; ++i) pic[i] = static_cast<u8>(seen[noise[i]]++);
    ASSERT_GE(*std::min_element(seen.begin(), seen.end()), 256);
    for (size_t i = 0; i < n; ++i) alpha[i] = static_cast<u8>(i * 97 + i / 256);
    for (int level = 1; level < 100; ++level) {
        expectNoiseMixed(pic, alpha, noise, level, W, start);
        if (HasFatalFailure()) return;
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
