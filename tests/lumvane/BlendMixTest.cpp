// Blend modes, AlphaMix, GreyThreshold, Threshold, WhiteNoiseAlpha.
#include "Pic.h"

#include <algorithm>

using namespace kt;

namespace {

// Every pair (v, o): v = x, o = y of a 256 x 256 plane.
struct AllPairs {
    Plane v = make(255, 255, [](int x, int) { return x; });
    Plane o = make(255, 255, [](int, int y) { return y; });
};

using BlendFn = void (*)(uint8_t*, uint8_t*, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, int32_t, int32_t);

// Each of the 65536 (v, o) pairs is checked once: all three destination planes start as the v ramp
// and all three sources hold the o ramp, so R, G and B must all equal expect(v, o). The second run
// passes the destination planes as the sources too, so each byte must come out blended with
// itself.
void checkBlend(BlendFn fn, int (*expect)(int, int), const char* name) {
    AllPairs a;
    Plane r = a.v, g = a.v, b = a.v;
    // 255, 255 are the last column and row index, not counts, so the call covers the whole 256 x
    // 256 plane.
    fn(r.data(), g.data(), b.data(), a.o.data(), a.o.data(), a.o.data(), 255, 255);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const size_t i = static_cast<size_t>(y) * 256 + x;
            ASSERT_EQ(r[i], expect(x, y)) << name << " v=" << x << " o=" << y;
            // The same formula applies to every channel, so G and B must match R byte for byte.
            ASSERT_EQ(g[i], r[i]);
            ASSERT_EQ(b[i], r[i]);
        }
    // the same triple passed twice: each value with itself
    Plane s = a.v, s2 = a.v, s3 = a.v;
    fn(s.data(), s2.data(), s3.data(), s.data(), s2.data(), s3.data(), 255, 255);
    // Only the first row is checked, since every value from 0 to 255 already occurs along it.
    for (int x = 0; x < 256; ++x) ASSERT_EQ(s[x], expect(x, x)) << name << " aliased v=" << x;
}

// Add saturates instead of wrapping: 200 + 100 gives 255.
TEST(Blend, AddBuffers) { checkBlend(AddBuffers, [](int v, int o) { return std::min(v + o, 255); }, "Add"); }
TEST(Blend, DarkenBuffers) { checkBlend(DarkenBuffers, [](int v, int o) { return std::min(v, o); }, "Darken"); }
TEST(Blend, LightenBuffers) { checkBlend(LightenBuffers, [](int v, int o) { return std::max(v, o); }, "Lighten"); }
TEST(Blend, DiffBuffers) { checkBlend(DiffBuffers, [](int v, int o) { return std::abs(v - o); }, "Diff"); }
TEST(Blend, FiftyMixBuffersRoundsHalvesToEven) {
    checkBlend(FiftyMixBuffers, [](int v, int o) { return nearest((v + o) / 2.0); }, "Fifty");
    // the preview's examples: 0 and 255 give 128; 2 and 3 give 2; 1 and 2 give 2
    Pic p = Pic::of(2, 0, plane({0, 2, 1}), plane({0, 2, 1}), plane({0, 2, 1}));
    // Pic::of(2, 0, ...) is one row of three pixels. Every plane holds the same values, so
    // checking R is enough.
    Pic q = Pic::of(2, 0, plane({255, 3, 2}), plane({255, 3, 2}), plane({255, 3, 2}));
    FiftyMixBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), 2, 0);
    EXPECT_EQ(p.R, plane({128, 2, 2}));
}
TEST(Blend, MultiplyBuffers) {
    // Multiplying by 255 gives o back and multiplying by 0 gives 0, so both ends of the range are
    // kept exactly.
    checkBlend(MultiplyBuffers, [](int v, int o) { return nearest(v * o / 255.0); }, "Multiply");
    Pic p = Pic::of(2, 0, plane({128, 1, 255}), plane({0, 0, 0}), plane({0, 0, 0}));
    Pic q = Pic::of(2, 0, plane({128, 128, 255}), plane({9, 9, 9}), plane({9, 9, 9}));
    MultiplyBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), 2, 0);
    // 128 * 128 / 255 = 64.25 gives 64. 1 * 128 / 255 = 0.502 lies just above one half and gives
    // 1. 255 * 255 / 255 = 255.
    EXPECT_EQ(p.R, plane({64, 1, 255}));
}

TEST(Blend, NothingForEmptySizes) {
    Plane a = plane({5}), b = plane({9});
    // A last column index of -1 means there is no pixel, so nothing is written and the byte stays
    // 5.
    AddBuffers(a.data(), a.data(), a.data(), b.data(), b.data(), b.data(), -1, 0);
    EXPECT_EQ(a, plane({5}));
    AddBuffers(a.data(), a.data(), a.data(), b.data(), b.data(), b.data(), 0, 0);  // one pixel, once
    // All three destination pointers are one byte, yet 14 = 5 + 9 shows the sum landed once and
    // was not added again to an already summed byte.
    EXPECT_EQ(a, plane({14}));
}

// ---- AlphaMix ----

TEST(AlphaMix, MaskEndsAndProportionalBetween) {
    // Mask 0 keeps the first picture, mask 255 takes the second, and values in between weight them
    // as (a (255 - m) + b m) / 255.
    Plane M = plane({0, 255, 128, 51});
    Pic a(3, 0, 0, 100, 255), b(3, 0, 255, 200, 0);
    AlphaMix(a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), M.data(), 3, 0);
    EXPECT_EQ(a.R, plane({0, 255, 128, 51}));
    // Mask 128 gives G = (100 * 127 + 200 * 128) / 255 = 150.2, so 150, and B = 255 * 127 / 255 =
    // 127. Mask 51 gives G = (100 * 204 + 200 * 51) / 255 = 120 exactly.
    EXPECT_EQ(a.G, plane({100, 200, 150, 120}));
    EXPECT_EQ(a.B, plane({255, 0, 127, 204}));
    // The source picture is only read, so it must come back unchanged.
    EXPECT_EQ(b, Pic(3, 0, 255, 200, 0));
}

TEST(AlphaMix, MatchesTheFormula) {
    AllPairs a;  // v = x; mask = y; o fixed per run
    for (int o : {0, 77, 255}) {
        // Each run uses a constant source value o and takes the y ramp of a.o as the mask, so r[m
        // * 256 + v] covers every (v, m) pair.
        Plane r = a.v, g = a.v, bb = a.v, src(a.v.size(), uint8_t(o));
        AlphaMix(r.data(), g.data(), bb.data(), src.data(), src.data(), src.data(), a.o.data(), 255, 255);
        for (int m = 0; m < 256; ++m)
            for (int v = 0; v < 256; ++v)
                ASSERT_EQ(r[static_cast<size_t>(m) * 256 + v], nearest((v * (255 - m) + o * m) / 255.0));
    }
}

TEST(AlphaMix, AliasedPlanes) {
    Pic p = Pic::patterned(4, 3);
    const Pic before = p;
    Plane M = pattern(4, 3, 11);
    // Mixing a picture with itself returns it whatever the mask, since (v (255 - m) + v m) / 255 =
    // v.
    AlphaMix(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), M.data(), 4, 3);
    EXPECT_EQ(p, before);
    // the mask is also the written R plane: G and B see it as it was on entry
    Pic q = Pic::patterned(4, 3), s = Pic::patterned(4, 3, 50);
    Pic ref = q, refS = s;
    // m0 copies R before any call, so ref shows the result of a mask read as it was on entry.
    Plane m0 = q.R;
    AlphaMix(ref.r(), ref.g(), ref.b(), refS.r(), refS.g(), refS.b(), m0.data(), 4, 3);
    // Here the mask is q's own R plane, which this same call also writes.
    AlphaMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), q.r(), 4, 3);
    EXPECT_EQ(q, ref);
    // one mask plane three times as destination, mixed with a picture through itself
    Plane mm = pattern(4, 3, 3), mref = mm, src = pattern(4, 3, 99);
    Plane g2 = mm, b2 = mm, mcopy = mm;
    // The reference keeps destinations and mask in separate copies that all start equal to mm, and
    // only its R output is compared.
    AlphaMix(mref.data(), g2.data(), b2.data(), src.data(), src.data(), src.data(), mcopy.data(), 4, 3);
    // A single plane serves as all three destinations and as the mask. It must still equal the
    // separated result.
    AlphaMix(mm.data(), mm.data(), mm.data(), src.data(), src.data(), src.data(), mm.data(), 4, 3);
    EXPECT_EQ(mm, mref);
}

// ---- GreyThreshold ----

TEST(GreyThreshold, HalvesAndLightensByTheReferenceGrey) {
    // reference grey L = (R0 + G0 + B0) / 3 rounded: 0, 85 (84.67), 86 (85.67), 255
    Pic ref = Pic::of(3, 0, plane({0, 254, 255, 255}), plane({0, 0, 2, 255}), plane({0, 0, 0, 255}));
    Pic p = Pic::of(3, 0, plane({255, 5, 3, 1}), plane({0, 2, 3, 4}), plane({254, 254, 128, 127}));
    struct Row { int level; Plane r, g, b; };
    // A pixel is halved when its reference grey is below the level, and otherwise moved halfway to
    // 255, with halves to even. At level 86, grey 85 halves 5 to 2 (2.5) and grey 86 lifts 128 to
    // 192 (191.5). Level 0 darkens nothing and level 256 darkens every grey.
    const Row rows[] = {
        {0, plane({255, 130, 129, 128}), plane({128, 128, 129, 130}), plane({254, 254, 192, 191})},
        {86, plane({128, 2, 129, 128}), plane({0, 1, 129, 130}), plane({127, 127, 192, 191})},
        {256, plane({128, 2, 2, 0}), plane({0, 1, 2, 2}), plane({127, 127, 64, 64})},
    };
    for (const Row& row : rows) {
        // Each row starts again from the unmodified picture p, while ref is a separate picture
        // that is only read.
        Pic q = p;
        GreyThreshold(q.r(), q.g(), q.b(), ref.r(), ref.g(), ref.b(), row.level, 3, 0);
        EXPECT_EQ(q.R, row.r) << row.level;
        EXPECT_EQ(q.G, row.g) << row.level;
        EXPECT_EQ(q.B, row.b) << row.level;
    }
}

TEST(GreyThreshold, ReferenceThatIsTheWrittenTripleIsReadAsOnEntry) {
    Pic p = Pic::patterned(5, 4), copy = p, q = p;
    // copy holds the reference as it was on entry, apart from the planes being written.
    GreyThreshold(q.r(), q.g(), q.b(), copy.r(), copy.g(), copy.b(), 120, 5, 4);
    // Here the reference planes are the written planes themselves.
    GreyThreshold(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), 120, 5, 4);
    EXPECT_EQ(p, q);
}

TEST(GreyThreshold, EveryValueAgainstEveryReferenceSum) {
    // x = v, y = the reference sum R0 + G0 + B0 (0..765, spread over the three planes)
    const int W = 255, H = 765;
    const Plane v = make(W, H, [](int x, int) { return x; });
    // R0 fills up to 255 first, then G0, then B0, so their sum is y on every row. For example, y =
    // 600 splits as 255, 255, 90.
    const Plane r0 = make(W, H, [](int, int y) { return std::min(y, 255); });
    const Plane g0 = make(W, H, [](int, int y) { return std::clamp(y - 255, 0, 255); });
    const Plane b0 = make(W, H, [](int, int y) { return std::max(y - 510, 0); });
    // The levels -5 and 999 check the ends of the range: -5 darkens no row and 999 darkens them
    // all.
    for (int level : {-5, 0, 1, 2, 85, 86, 128, 254, 255, 256, 999}) {
        Plane r = v, g = v, b = v;
        GreyThreshold(r.data(), g.data(), b.data(), r0.data(), g0.data(), b0.data(), level, W, H);
        for (int y = 0; y <= H; ++y) {
            // The grey is the sum / 3 rounded, so a sum of 256 gives 85.33, which is 85. Against
            // level 86 that row counts as dark.
            const bool dark = static_cast<int64_t>(nearest(y / 3.0)) < level;
            for (int x = 0; x <= W; ++x) {
                const size_t i = static_cast<size_t>(y) * (W + 1) + x;
                // Dark bytes are halved and the rest move halfway to 255, both rounding halves to
                // even: 3 gives 2 (1.5) or 129.
                ASSERT_EQ(r[i], nearest(dark ? x / 2.0 : (x + 255) / 2.0)) << level << " " << x << " " << y;
                ASSERT_EQ(g[i], r[i]);
                ASSERT_EQ(b[i], r[i]);
            }
        }
    }
}

TEST(GreyThreshold, LargeReferenceThatIsTheWrittenTripleOrOnePlaneEverywhere) {
    // A 301 x 41 picture repeats the aliasing check at a larger size.
    Pic p = Pic::patterned(300, 40), copy = p, q = p;
    GreyThreshold(q.r(), q.g(), q.b(), copy.r(), copy.g(), copy.b(), 100, 300, 40);
    GreyThreshold(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), 100, 300, 40);
    EXPECT_EQ(p, q);
    // one plane as every written and every reference plane: each value against its own grey, once
    Plane m = copy.R, expect = copy.R;
    // The grey of (e, e, e) is e itself, so each byte is tested against its own value: below 100
    // it is halved, otherwise it moves halfway to 255.
    for (uint8_t& e : expect) e = static_cast<uint8_t>(e < 100 ? nearest(e / 2.0) : nearest((e + 255) / 2.0));
    // This single call must match the expectation, so each byte's reference must be read before
    // that byte is written.
    GreyThreshold(m.data(), m.data(), m.data(), m.data(), m.data(), m.data(), 100, 300, 40);
    EXPECT_EQ(m, expect);
}

// ---- Threshold ----

TEST(Threshold, Table) {
    const Plane in = plane({0, 1, 127, 128, 254, 255});
    struct Row { int level; Plane out; };
    // Bytes at or above the level become 255 and the rest become 0. Level 128 sends 127 to 0 and
    // 128 to 255. Levels of 0 or below make every byte 255, and levels above 255 make every byte
    // 0.
    const Row rows[] = {{0, plane({255, 255, 255, 255, 255, 255})}, {-7, plane({255, 255, 255, 255, 255, 255})},
                        {1, plane({0, 255, 255, 255, 255, 255})},   {128, plane({0, 0, 0, 255, 255, 255})},
                        {255, plane({0, 0, 0, 0, 0, 255})},         {256, plane({0, 0, 0, 0, 0, 0})},
                        {9999, plane({0, 0, 0, 0, 0, 0})}};
    for (const Row& row : rows) {
        Plane p = in;
        // 5 is the last index of the six bytes.
        Threshold(p.data(), row.level, 5, 0);
        EXPECT_EQ(p, row.out) << row.level;
    }
}

// ---- WhiteNoiseAlpha ----

TEST(WhiteNoiseAlpha, AlphaLimitsWhereTheNoiseGoes) {
    // 64 x 64 pixels, all starting at 100.
    const int W = 63, H = 63;
    Pic p(W, H, 100, 100, 100);
    // The left 32 columns get alpha 0 and the right 32 get alpha 255.
    Plane A = make(W, H, [](int x, int) { return x < 32 ? 0 : 255; });
    WhiteNoiseAlpha(p.r(), p.g(), p.b(), A.data(), 100, W, H);
    int changed = 0;
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            if (x < 32)
                ASSERT_EQ(p.at(0, x, y), 100);
            else
                changed += p.at(0, x, y) != 100;
        }
    // At level 100 with full alpha, a byte stays at 100 only where its noise byte is 100. More
    // than 90% of the 2048 right-hand bytes must therefore change.
    EXPECT_GT(changed, 32 * 64 * 9 / 10);
    Pic q(W, H, 100, 100, 100);
    // Level 0 gives the noise no weight, so the picture is unchanged at every alpha.
    WhiteNoiseAlpha(q.r(), q.g(), q.b(), A.data(), 0, W, H);
    EXPECT_EQ(q, Pic(W, H, 100, 100, 100));
    // half alpha keeps the value between the original and the noise range
    Plane half(bytes(W, H), 128);
    // q is still 100 everywhere. With alpha 128 the result is (100 * 127 + n * 128) / 255: noise 0
    // gives 49.8, so 50, and noise 255 gives 177.8, so 178. These are the bounds asserted below.
    WhiteNoiseAlpha(q.r(), q.g(), q.b(), half.data(), 100, W, H);
    for (uint8_t v : q.R) {
        ASSERT_GE(v, 50);
        ASSERT_LE(v, 178);
    }
}

TEST(WhiteNoiseAlpha, WidePlanesStayBetweenThePictureAndTheNoiseRange) {
    // every (v, a) pair: the noisy value t lies in [0.6 v, 0.6 v + 0.4 * 255] (rounded), the result between v and t
    const int W = 255, H = 255;
    const Plane v = make(W, H, [](int x, int) { return x; }), A = make(W, H, [](int, int y) { return y; });
    // Four rounds, each on a fresh copy of the same ramp picture.
    for (int round = 0; round < 4; ++round) {
        Pic p = Pic::of(W, H, v, v, v);
        WhiteNoiseAlpha(p.r(), p.g(), p.b(), A.data(), 40, W, H);
        for (size_t i = 0; i < v.size(); ++i) {
            // At level 40 the noisy value is (40 n + 60 v) / 100 for noise n from 0 to 255, which
            // ranges from 0.6 v to 0.6 v + 102. For v = 100 that is 60 to 162.
            const int a = A[i], lo = nearest(0.6 * v[i]), hi = nearest(0.6 * v[i] + 0.4 * 255);
            // The alpha mix rises with the noisy value, so the mixes of lo and hi bound the
            // result.
            const int outLo = nearest((v[i] * (255 - a) + lo * a) / 255.0);
            const int outHi = nearest((v[i] * (255 - a) + hi * a) / 255.0);
            for (const Plane* q : {&p.R, &p.G, &p.B}) {
                ASSERT_GE((*q)[i], outLo) << i;
                ASSERT_LE((*q)[i], outHi) << i;
            }
        }
        Pic n = Pic::of(W, H, v, v, v);
        // Without alpha the whole noisy range applies directly.
        WhiteNoise(n.r(), n.g(), n.b(), 40, W, H);
        for (size_t i = 0; i < v.size(); ++i) {
            ASSERT_GE(n.R[i], nearest(0.6 * v[i])) << i;
            ASSERT_LE(n.R[i], nearest(0.6 * v[i] + 0.4 * 255)) << i;
        }
    }
}

TEST(WhiteNoiseAlpha, SuccessiveCallsDiffer) {
    Pic a(31, 31, 0, 0, 0), b(31, 31, 0, 0, 0);
    Plane A(bytes(31, 31), 255);
    WhiteNoiseAlpha(a.r(), a.g(), a.b(), A.data(), 100, 31, 31);
    WhiteNoiseAlpha(b.r(), b.g(), b.b(), A.data(), 100, 31, 31);
    // The pictures, alpha and level are the same, so the two results can differ only through the
    // noise each call takes.
    EXPECT_NE(a, b);
}

}  // namespace
