// Table tests of the foundation procedures: fills, grey, negative, the percentage mixes, noise, the threshold
// mix, BoxMix and ResizeBuffer. Hand-worked small planes, both ends of every level range, aliasing.
#include "Pic.h"

#include <algorithm>
#include <set>

using namespace kt;

namespace {

// ---- FillBufferColor ----

TEST(FillBufferColor, EveryByteTakesTheColour) {
    // The start is patterned, so the equality below holds only if every one of the 3 x 2 pixels is
    // written: sizes here are the last x and y index, so W = 2, H = 1 covers 3 columns and 2 rows.
    Pic p = Pic::patterned(2, 1);
    FillBufferColor(p.r(), p.g(), p.b(), 0, 128, 255, 2, 1);
    EXPECT_EQ(p, Pic(2, 1, 0, 128, 255));
}

// 0, 0 is a single pixel. A size of -1 in either direction must write nothing, which is why the
// picture still holds 1, 2, 3 after both calls.
TEST(FillBufferColor, SinglePixelAndNothingForNegativeSizes) {
    Pic p(0, 0, 9, 9, 9);
    FillBufferColor(p.r(), p.g(), p.b(), 1, 2, 3, 0, 0);
    EXPECT_EQ(p, Pic(0, 0, 1, 2, 3));
    FillBufferColor(p.r(), p.g(), p.b(), 7, 7, 7, -1, 0);
    FillBufferColor(p.r(), p.g(), p.b(), 7, 7, 7, 0, -1);
    EXPECT_EQ(p, Pic(0, 0, 1, 2, 3));
}

// All three pointers name one 6-byte plane (W = 2, H = 1 is 3 x 2 bytes). The test expects the red
// byte, 200, in every byte, not the 50 that writing the planes in turn with blue last would leave.
TEST(FillBufferColor, OnePlaneThreeTimesTakesTheFirstByte) {
    Plane m(6, 5);
    FillBufferColor(m.data(), m.data(), m.data(), 200, 100, 50, 2, 1);
    EXPECT_EQ(m, Plane(6, 200));
}

// ---- GreyScale ----

TEST(GreyScale, Table) {
    // Grey is (299 R + 587 G + 114 B) / 1000 rounded: for example 255, 0, 0 gives 76.245 and so
    // 76, 0, 255, 0 gives 149.685 and so 150, and 10, 20, 30 gives 18150 / 1000 and so 18.
    struct Row { int r, g, b, grey; };
    const Row rows[] = {{0, 0, 0, 0}, {255, 255, 255, 255}, {255, 0, 0, 76}, {0, 255, 0, 150},
                        {0, 0, 255, 29}, {100, 100, 100, 100}, {10, 20, 30, 18}, {200, 50, 25, 92}};
    for (const Row& row : rows) {
        // 0, 0 makes each Pic a single pixel, so each row of the table is checked alone.
        Pic p(0, 0, row.r, row.g, row.b);
        GreyScale(p.r(), p.g(), p.b(), 0, 0);
        EXPECT_EQ(p, Pic(0, 0, row.grey, row.grey, row.grey)) << row.r << "," << row.g << "," << row.b;
    }
}

TEST(GreyScale, MatchesTheFormulaForEveryColourWithHalvesToEven) {
    // (299 R + 587 G + 114 B) / 1000 rounded, a half to the even neighbour: all 16.7 million colours, a plane
    // of every (R, G) for each B
    int halves = 0;
    for (int b = 0; b < 256; ++b) {
        // W = H = 255 gives 256 x 256 planes with R = x and G = y. They are rebuilt for every b
        // because GreyScale overwrites all three planes with the grey.
        Plane R = make(255, 255, [](int x, int) { return x; }), G = make(255, 255, [](int, int y) { return y; });
        Plane B(R.size(), uint8_t(b));
        GreyScale(R.data(), G.data(), B.data(), 255, 255);
        for (int g = 0; g < 256; ++g)
            for (int r = 0; r < 256; ++r) {
                // n is a thousand times the exact grey, so n % 1000 == 500 marks a value lying
                // exactly halfway between two bytes.
                const int n = 299 * r + 587 * g + 114 * b;
                halves += (n % 1000 == 500);
                // Rows are 256 bytes wide, so pixel (r, g) sits at g * 256 + r.
                const size_t i = static_cast<size_t>(g) * 256 + r;
                ASSERT_EQ(R[i], nearest(n / 1000.0)) << r << "," << g << "," << b;
                ASSERT_EQ(G[i], R[i]);
                ASSERT_EQ(B[i], R[i]);
            }
    }
    // Proves that the half-to-even rule was actually exercised by at least one colour, rather than
    // the loop passing without ever meeting a half.
    EXPECT_GT(halves, 0);
}

TEST(GreyScale, PlanesInSeveralPositions) {
    Plane m = pattern(3, 2);
    const Plane before = m;
    // With one plane passed three times each pixel is (v, v, v), and (299 + 587 + 114) v / 1000 is
    // exactly v, so nothing may change.
    GreyScale(m.data(), m.data(), m.data(), 3, 2);
    EXPECT_EQ(m, before);  // grey of (v, v, v) is v
    // R and G the same plane: each pixel's grey of (v, v, b)
    Plane rg = pattern(3, 2, 7), b = pattern(3, 2, 99);
    Plane expect(rg.size());
    // With R and G as one plane each pixel is (v, v, b), so the grey is 886 v / 1000 + 114 b /
    // 1000, rounded once over the sum.
    for (size_t i = 0; i < rg.size(); ++i) expect[i] = uint8_t(nearest((299 + 587) * rg[i] / 1000.0 + 114 * b[i] / 1000.0));
    GreyScale(rg.data(), rg.data(), b.data(), 3, 2);
    // The grey is written to the shared R/G plane and to B, so both end up holding the same
    // expected bytes.
    EXPECT_EQ(rg, expect);
    EXPECT_EQ(b, expect);
}

// ---- Negative ----

TEST(Negative, EveryByteInverted) {
    // W = 1, H = 0 gives two pixels per plane. Each byte becomes 255 - v, so 100 becomes 155 and
    // 128 becomes 127.
    Pic p = Pic::of(1, 0, plane({0, 255}), plane({1, 254}), plane({100, 128}));
    Negative(p.r(), p.g(), p.b(), 1, 0);
    EXPECT_EQ(p, Pic::of(1, 0, plane({255, 0}), plane({254, 1}), plane({155, 127})));
}

TEST(Negative, MaskThreeTimesIsInvertedOnce) {
    Plane m = pattern(4, 3);
    Plane expect = m;
    for (auto& v : expect) v = uint8_t(255 - v);
    Negative(m.data(), m.data(), m.data(), 4, 3);
    EXPECT_EQ(m, expect);
    Plane r = pattern(4, 3), g = pattern(4, 3, 5);
    Plane er = r, eg = g;
    for (auto& v : er) v = uint8_t(255 - v);
    for (auto& v : eg) v = uint8_t(255 - v);
    // r is passed as both R and B. The expected er shows it inverted once; a plane inverted once
    // for each pointer would come back to its start.
    Negative(r.data(), g.data(), r.data(), 4, 3);
    EXPECT_EQ(r, er);
    EXPECT_EQ(g, eg);
}

// ---- the percentage mixes ----

TEST(MixBuffers, Table) {
    // level is the share kept of the destination: out = (level v + (100 - level) o) / 100. For
    // example 30, 10, 20 gives 17; 50, 0, 255 gives 127.5 and so 128; 50, 2, 3 gives 2.5 and so 2;
    // 1, 0, 255 gives 252.45 and so 252. Levels below 0 act as 0 and above 100 act as 100.
    struct Row { int level, v, o, out; };
    const Row rows[] = {
        {100, 10, 200, 10}, {0, 10, 200, 200}, {30, 10, 20, 17},  {50, 0, 255, 128}, {50, 2, 3, 2},
        {50, 1, 2, 2},      {50, 0, 1, 0},     {50, 254, 255, 254}, {1, 0, 255, 252}, {99, 0, 255, 3},
        {-20, 10, 200, 200}, {180, 10, 200, 10}, {50, 255, 255, 255}, {50, 0, 0, 0}};
    for (const Row& row : rows) {
        Pic p(0, 0, row.v, row.v, row.v), s(0, 0, row.o, row.o, row.o);
        MixBuffers(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), row.level, 0, 0);
        EXPECT_EQ(p, Pic(0, 0, row.out, row.out, row.out)) << row.level << " " << row.v << " " << row.o;
        // The source picture is only read and must come out unchanged.
        EXPECT_EQ(s, Pic(0, 0, row.o, row.o, row.o));
    }
}

TEST(MixBuffers, MatchesTheFormulaForEveryLevel) {
    // 256 samples in one row: a ramp against a scrambled row, so each level meets many different
    // (v, o) pairs.
    Plane a = make(255, 0, [](int x, int) { return x; }), b = make(255, 0, [](int x, int) { return (x * 37 + 11) & 255; });
    for (int level = 0; level <= 100; ++level) {
        // Three separate copies, so each destination plane is mixed on its own and all three must
        // give the same bytes.
        Plane d = a, d2 = a, d3 = a;
        MixBuffers(d.data(), d2.data(), d3.data(), b.data(), b.data(), b.data(), level, 255, 0);
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(d[x], nearest((level * a[x] + (100 - level) * b[x]) / 100.0)) << level << " " << x;
        EXPECT_EQ(d, d2);
        EXPECT_EQ(d, d3);
    }
}

TEST(MixBuffers, SameTriplePassedTwiceIsUnchanged) {
    Pic p = Pic::patterned(5, 4);
    const Pic before = p;
    for (int level : {0, 37, 100}) {
        // Mixing a plane with itself gives level v + (100 - level) v = 100 v, so any level leaves
        // the picture unchanged.
        MixBuffers(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), level, 5, 4);
        EXPECT_EQ(p, before);
    }
}

TEST(MixBuffers, SourceThatIsAnotherWrittenPlaneIsReadAsOnEntry) {
    Pic p = Pic::patterned(3, 3);
    const Pic before = p;
    // G mixed with R, where R is written first by the same call (R with itself)
    MixBuffers(p.r(), p.g(), p.b(), p.r(), p.r(), p.b(), 0, 3, 3);
    EXPECT_EQ(p.R, before.R);
    EXPECT_EQ(p.G, before.R);
    EXPECT_EQ(p.B, before.B);
}

TEST(MixBufferColor, Table) {
    Pic p = Pic::of(2, 0, plane({0, 100, 255}), plane({0, 100, 255}), plane({0, 100, 255}));
    Pic q = p;
    MixBufferColor(q.r(), q.g(), q.b(), 10, 20, 30, 100, 2, 0);
    EXPECT_EQ(q, p);
    q = p;
    MixBufferColor(q.r(), q.g(), q.b(), 10, 20, 30, 0, 2, 0);
    EXPECT_EQ(q, Pic(2, 0, 10, 20, 30));
    q = p;
    // At level 50 the expected bytes follow the comment below: 100 gives 177.5 and so 178, 255
    // gives 127.5 and so 128, and 1 gives 0.5 and so 0.
    MixBufferColor(q.r(), q.g(), q.b(), 255, 0, 1, 50, 2, 0);
    // (v + 255) / 2, v / 2, (v + 1) / 2, halves to even
    EXPECT_EQ(q, Pic::of(2, 0, plane({128, 178, 255}), plane({0, 50, 128}), plane({0, 50, 128})));
    Plane m = plane({0, 100, 255});
    // 0.25 v + 0.75 x 200 gives 150, 175 and 213.75 rounded to 214 for v = 0, 100, 255; only the
    // first colour byte is mixed in, and only once.
    MixBufferColor(m.data(), m.data(), m.data(), 200, 0, 0, 25, 2, 0);  // the first colour byte, once
    EXPECT_EQ(m, plane({150, 175, 214}));
}

TEST(MixBufferNegative, Table) {
    Pic p = Pic::of(3, 0, plane({0, 1, 100, 255}), plane({0, 1, 100, 255}), plane({0, 1, 100, 255}));
    Pic q = p;
    // Level 0 and a negative level must both leave the picture unchanged.
    MixBufferNegative(q.r(), q.g(), q.b(), 0, 3, 0);
    EXPECT_EQ(q, p);
    MixBufferNegative(q.r(), q.g(), q.b(), -5, 3, 0);
    EXPECT_EQ(q, p);
    MixBufferNegative(q.r(), q.g(), q.b(), 100, 3, 0);
    EXPECT_EQ(q.R, plane({255, 254, 155, 0}));
    q = p;
    // At 50 every byte becomes v / 2 + (255 - v) / 2 = 127.5, which rounds to 128 whatever v is.
    MixBufferNegative(q.r(), q.g(), q.b(), 50, 3, 0);
    EXPECT_EQ(q.R, plane({128, 128, 128, 128}));
    q = p;
    MixBufferNegative(q.r(), q.g(), q.b(), 30, 3, 0);  // 0.7 v + 0.3 (255 - v)
    // 0.4 v + 76.5 gives 76.5, 76.9, 116.5 and 178.5: the halves go to 76, 116 and 178, the even
    // neighbours.
    EXPECT_EQ(q.B, plane({76, 77, 116, 178}));
    Plane m = plane({0, 1, 100, 255});
    MixBufferNegative(m.data(), m.data(), m.data(), 100, 3, 0);
    EXPECT_EQ(m, plane({255, 254, 155, 0}));
}

TEST(MixBufferChannels, EveryCodeAtFullFilter) {
    // the channels passed: 1 R, 2 G, 3 B, 4 R+G, 5 R+B, 6 G+B; the others become 0
    const int pass[7][3] = {{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    for (int code = 1; code <= 6; ++code) {
        Pic p = Pic::patterned(3, 2);
        const Pic before = p;
        // Level 0 keeps none of the filtered channels, so they must become all zero.
        MixBufferChannels(p.r(), p.g(), p.b(), 0, code, 3, 2);
        EXPECT_EQ(p.R, pass[code][0] ? before.R : Plane(p.R.size(), 0)) << code;
        EXPECT_EQ(p.G, pass[code][1] ? before.G : Plane(p.G.size(), 0)) << code;
        EXPECT_EQ(p.B, pass[code][2] ? before.B : Plane(p.B.size(), 0)) << code;
    }
}

TEST(MixBufferChannels, LevelIsTheShareKept) {
    Pic p = Pic::of(2, 0, plane({0, 101, 255}), plane({0, 101, 255}), plane({0, 101, 255}));
    Pic q = p;
    MixBufferChannels(q.r(), q.g(), q.b(), 100, 1, 2, 0);
    EXPECT_EQ(q, p);
    MixBufferChannels(q.r(), q.g(), q.b(), 140, 1, 2, 0);
    EXPECT_EQ(q, p);
    // Code 1 passes R untouched and keeps half of G and B: 101 gives 50.5 and so 50, and 255 gives
    // 127.5 and so 128.
    MixBufferChannels(q.r(), q.g(), q.b(), 50, 1, 2, 0);
    EXPECT_EQ(q, Pic::of(2, 0, plane({0, 101, 255}), plane({0, 50, 128}), plane({0, 50, 128})));
    q = p;
    // A negative level acts as 0: code 6 passes G and B, so only R goes to zero.
    MixBufferChannels(q.r(), q.g(), q.b(), -3, 6, 2, 0);
    EXPECT_EQ(q, Pic::of(2, 0, plane({0, 0, 0}), plane({0, 101, 255}), plane({0, 101, 255})));
    // Codes outside 1 to 6 change nothing, even at level 0.
    for (int code : {0, 7, -1}) {
        q = p;
        MixBufferChannels(q.r(), q.g(), q.b(), 0, code, 2, 0);
        EXPECT_EQ(q, p) << code;
    }
}

TEST(IncreaseBrightness, Table) {
    Pic p = Pic::of(3, 0, plane({0, 1, 100, 255}), plane({0, 1, 100, 255}), plane({0, 1, 100, 255}));
    Pic q = p;
    IncreaseBrightness(q.r(), q.g(), q.b(), 0, 3, 0);
    EXPECT_EQ(q, p);
    IncreaseBrightness(q.r(), q.g(), q.b(), 100, 3, 0);
    EXPECT_EQ(q, Pic(3, 0, 255, 255, 255));
    q = p;
    // Each byte moves level percent of the way to 255: 1 gives 128, and 100 gives 177.5 and so
    // 178.
    IncreaseBrightness(q.r(), q.g(), q.b(), 50, 3, 0);
    EXPECT_EQ(q.R, plane({128, 128, 178, 255}));
    q = p;
    IncreaseBrightness(q.r(), q.g(), q.b(), 120, 3, 0);
    EXPECT_EQ(q, Pic(3, 0, 255, 255, 255));
    Plane m = plane({0, 1, 100, 255});
    // A second application to the shared plane would already take 128 to 192, so the expected
    // bytes show the plane was brightened once.
    IncreaseBrightness(m.data(), m.data(), m.data(), 50, 3, 0);  // once, not three times
    EXPECT_EQ(m, plane({128, 128, 178, 255}));
}

TEST(IncreaseDarkness, Table) {
    Pic p = Pic::of(4, 0, plane({0, 3, 5, 100, 255}), plane({0, 3, 5, 100, 255}), plane({0, 3, 5, 100, 255}));
    Pic q = p;
    IncreaseDarkness(q.r(), q.g(), q.b(), 0, 4, 0);
    EXPECT_EQ(q, p);
    IncreaseDarkness(q.r(), q.g(), q.b(), 100, 4, 0);
    EXPECT_EQ(q, Pic(4, 0, 0, 0, 0));
    q = p;
    // Each byte keeps (100 - level) percent: 3 gives 1.5 and so 2, 5 gives 2.5 and so 2, and 255
    // gives 127.5 and so 128.
    IncreaseDarkness(q.r(), q.g(), q.b(), 50, 4, 0);
    EXPECT_EQ(q.G, plane({0, 2, 2, 50, 128}));
    Plane m = plane({0, 3, 5, 100, 255});
    // Darkening twice would take 128 on to 64, so these expected bytes show a single pass over the
    // shared plane.
    IncreaseDarkness(m.data(), m.data(), m.data(), 50, 4, 0);
    EXPECT_EQ(m, plane({0, 2, 2, 50, 128}));
}

// ---- WhiteNoise ----

TEST(WhiteNoise, LevelZeroChangesNothing) {
    Pic p = Pic::patterned(9, 9);
    const Pic before = p;
    WhiteNoise(p.r(), p.g(), p.b(), 0, 9, 9);
    EXPECT_EQ(p, before);
    WhiteNoise(p.r(), p.g(), p.b(), -4, 9, 9);
    EXPECT_EQ(p, before);
}

TEST(WhiteNoise, LevelHundredIsUniformAndSuccessiveCallsDiffer) {
    // Sizes are last indices, so this is 256 x 256 bytes, giving an expected count of 256 for each
    // value.
    const int W = 255, H = 255;  // 65536 bytes
    Plane m(bytes(W, H), 77);
    WhiteNoise(m.data(), m.data(), m.data(), 100, W, H);
    std::vector<int> hist(256);
    for (uint8_t v : m) ++hist[v];
    const double expect = m.size() / 256.0;
    double chi = 0;
    for (int c : hist) chi += (c - expect) * (c - expect) / expect;
    EXPECT_LT(chi, 400.0);  // 255 degrees of freedom: far below for uniform bytes
    Plane m2(bytes(W, H), 77);
    WhiteNoise(m2.data(), m2.data(), m2.data(), 100, W, H);
    // Two calls on identical input must differ, so the noise is not repeated from call to call.
    EXPECT_NE(m, m2);
    Pic p(W, H);
    WhiteNoise(p.r(), p.g(), p.b(), 100, W, H);
    // Each plane must receive its own noise rather than one shared sequence.
    EXPECT_NE(p.R, p.G);
    EXPECT_NE(p.G, p.B);
    WhiteNoise(p.r(), p.g(), p.b(), 250, W, H);  // above 100: as 100
    // Checked against m only to see that this is fresh noise and not a copy of the earlier one.
    EXPECT_NE(p.R, m);
}

TEST(WhiteNoise, PartLevelStaysBetweenThePictureAndTheNoiseRange) {
    Pic p = Pic::of(3, 0, plane({0, 0, 255, 100}), plane({0, 0, 255, 100}), plane({0, 0, 255, 100}));
    for (int round = 0; round < 50; ++round) {
        Pic q = p;
        WhiteNoise(q.r(), q.g(), q.b(), 40, 3, 0);
        for (int c = 0; c < 3; ++c)
            for (int x = 0; x <= 3; ++x) {
                const int v = p.at(c, x, 0), o = q.at(c, x, 0);
                // At level 40 each byte keeps 0.6 of its value and may gain up to 0.4 x 255 of
                // noise; both bounds are rounded as the pass rounds.
                ASSERT_GE(o, nearest(0.6 * v));
                ASSERT_LE(o, nearest(0.6 * v + 0.4 * 255));
            }
    }
}

// ---- AlphaMixThresh ----

TEST(AlphaMixThresh, Table) {
    Plane M = plane({0, 127, 128, 255});
    Pic a(3, 0, 10, 20, 30), b(3, 0, 200, 210, 220);
    struct Row { int level; Plane r; };
    // Where the mask byte is below level, the source replaces the destination: level 1 replaces
    // only mask 0, 128 replaces mask 0 and 127, and 256 or more replaces every byte. 0 and below
    // replace none.
    const Row rows[] = {{0, plane({10, 10, 10, 10})},      {-1, plane({10, 10, 10, 10})},
                        {1, plane({200, 10, 10, 10})},     {128, plane({200, 200, 10, 10})},
                        {255, plane({200, 200, 200, 10})}, {256, plane({200, 200, 200, 200})},
                        {1000, plane({200, 200, 200, 200})}};
    for (const Row& row : rows) {
        Pic d = a;
        AlphaMixThresh(d.r(), d.g(), d.b(), b.r(), b.g(), b.b(), M.data(), row.level, 3, 0);
        EXPECT_EQ(d.R, row.r) << row.level;
        // G follows the same per-pixel choice as R: 20 where the destination is kept, 210 where
        // the source is taken.
        for (int x = 0; x <= 3; ++x) EXPECT_EQ(d.G[x], row.r[x] == 10 ? 20 : 210) << row.level;
        // Neither the source nor the mask may be written.
        EXPECT_EQ(b, Pic(3, 0, 200, 210, 220));
        EXPECT_EQ(M, plane({0, 127, 128, 255}));
    }
}

TEST(AlphaMixThresh, Level256ReplacesAllWhateverTheMask) {
    Pic d = Pic::patterned(4, 4), s = Pic::patterned(4, 4, 33);
    Plane M(bytes(4, 4), 255);
    // Even mask byte 255 is below 256, so the whole destination becomes a copy of the source.
    AlphaMixThresh(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), M.data(), 256, 4, 4);
    EXPECT_EQ(d, s);
}

TEST(AlphaMixThresh, MaskThatIsAlsoAWrittenPlaneIsReadAsOnEntry) {
    // R is the mask itself: R, G and B all use the mask as it was on entry
    Plane m = plane({0, 50, 100, 200});
    Plane g = plane({1, 1, 1, 1}), b = plane({2, 2, 2, 2});
    Plane s0 = plane({250, 250, 250, 250}), s1 = plane({251, 251, 251, 251}), s2 = plane({252, 252, 252, 252});
    // At level 100 the mask bytes 0 and 50 choose the source. Had G and B read the mask after R
    // was overwritten with 250, those pixels would fail the test and keep 1 and 2.
    AlphaMixThresh(m.data(), g.data(), b.data(), s0.data(), s1.data(), s2.data(), m.data(), 100, 3, 0);
    EXPECT_EQ(m, plane({250, 250, 100, 200}));
    EXPECT_EQ(g, plane({251, 251, 1, 1}));
    EXPECT_EQ(b, plane({252, 252, 2, 2}));
}

// ---- BoxMix ----

TEST(BoxMix, InclusiveRectangleTheRestStays) {
    Pic d(3, 2, 1, 2, 3), s = Pic::patterned(3, 2);
    // The arguments after W, H are x1, y1, x2, y2, all inclusive. d's planes hold 1, 2 and 3, so
    // every pixel outside the box must still hold c + 1.
    BoxMix(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), 3, 2, 1, 1, 2, 2);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y <= 2; ++y)
            for (int x = 0; x <= 3; ++x) {
                const bool in = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                EXPECT_EQ(d.at(c, x, y), in ? s.at(c, x, y) : c + 1) << c << x << y;
            }
}

TEST(BoxMix, WholeEmptyAndOutsideRanges) {
    Pic d(3, 2, 1, 2, 3), s = Pic::patterned(3, 2);
    Pic q = d;
    // The full range 0 to W and 0 to H copies the whole source.
    BoxMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), 3, 2, 0, 0, 3, 2);
    EXPECT_EQ(q, s);
    q = d;
    // A box with x1 past x2, or y1 past y2, is empty and writes nothing.
    BoxMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), 3, 2, 2, 0, 1, 2);  // x1 = x2 + 1
    EXPECT_EQ(q, d);
    BoxMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), 3, 2, 0, 2, 3, 1);  // y1 = y2 + 1
    EXPECT_EQ(q, d);
    BoxMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), 3, 2, 4, 0, 9, 2);  // right of the plane
    EXPECT_EQ(q, d);
    // Corners outside the plane are clipped to it, so this acts as the full copy.
    BoxMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), 3, 2, -5, -5, 10, 10);  // clipped to the plane
    EXPECT_EQ(q, s);
}

TEST(BoxMix, SameTripleAndOnePixel) {
    Pic s = Pic::patterned(3, 2);
    Pic q = s;
    BoxMix(q.r(), q.g(), q.b(), q.r(), q.g(), q.b(), 3, 2, 0, 0, 3, 2);
    EXPECT_EQ(q, s);
    Pic d(0, 0, 5, 5, 5), o(0, 0, 6, 7, 8);
    // A single-pixel plane with the box 0, 0 to 0, 0 takes the source pixel.
    BoxMix(d.r(), d.g(), d.b(), o.r(), o.g(), o.b(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(d, o);
}

// ---- ResizeBuffer ----

TEST(ResizeBuffer, SameSizeCopiesExactly) {
    Pic d(4, 3), s = Pic::patterned(4, 3);
    ResizeBuffer(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), 4, 3, 4, 3);
    EXPECT_EQ(d, s);
    // Resizing a picture onto itself at the same size must leave it unchanged.
    ResizeBuffer(d.r(), d.g(), d.b(), d.r(), d.g(), d.b(), 4, 3, 4, 3);
    EXPECT_EQ(d, s);
}

TEST(ResizeBuffer, UpInterpolatesLinearly) {
    // 2 samples to 4: sample centres at -0.25, 0.25, 0.75, 1.25 of the source
    Plane s = plane({0, 200}), d(4);
    // The arguments are destination sizes then source sizes, as last indices. Samples before the
    // first centre or after the last keep the end values, giving 0 and 200; 0.25 and 0.75
    // interpolate to 50 and 150.
    ResizeBuffer(d.data(), d.data(), d.data(), s.data(), s.data(), s.data(), 3, 0, 1, 0);
    EXPECT_EQ(d, plane({0, 50, 150, 200}));
    Plane sv = plane({0, 200}), dv(4);  // the same down a column
    ResizeBuffer(dv.data(), dv.data(), dv.data(), sv.data(), sv.data(), sv.data(), 0, 3, 0, 1);
    EXPECT_EQ(dv, plane({0, 50, 150, 200}));
    Plane one = plane({77}), big(bytes(5, 4));
    // One source pixel stretched to 6 x 5 fills every byte with its value.
    ResizeBuffer(big.data(), big.data(), big.data(), one.data(), one.data(), one.data(), 5, 4, 0, 0);
    EXPECT_EQ(big, Plane(bytes(5, 4), 77));
}

TEST(ResizeBuffer, DownAveragesByArea) {
    Plane s = plane({10, 20, 30, 40}), d(2);
    ResizeBuffer(d.data(), d.data(), d.data(), s.data(), s.data(), s.data(), 1, 0, 3, 0);
    EXPECT_EQ(d, plane({15, 35}));
    // The first output covers sample 0 wholly and half of sample 1: (0 + 45) / 1.5 = 30. The
    // second gives 90 / 3 + 180 x 2 / 3 = 150.
    Plane s3 = plane({0, 90, 180}), d2(2);  // 3 to 2: weights 2/3, 1/3
    ResizeBuffer(d2.data(), d2.data(), d2.data(), s3.data(), s3.data(), s3.data(), 1, 0, 2, 0);
    EXPECT_EQ(d2, plane({30, 150}));
    Plane sq = plane({0, 100, 50, 250}), d1(1);  // 2x2 to 1x1
    ResizeBuffer(d1.data(), d1.data(), d1.data(), sq.data(), sq.data(), sq.data(), 0, 0, 1, 1);
    // One pixel from four: (0 + 100 + 50 + 250) / 4 = 100.
    EXPECT_EQ(d1, plane({100}));
}

TEST(ResizeBuffer, EveryDestinationPixelWrittenAndConstantsStay) {
    // Sizes are last indices, so 0, 0 is one pixel and 1919, 0 is a 1920 x 1 row made from one
    // pixel. A constant source must give the same constant, with no 1 left over.
    for (auto [dw, dh, sw, sh] : {std::array{7, 2, 3, 5}, std::array{0, 0, 9, 9}, std::array{20, 11, 1, 0},
                                  std::array{2, 9, 2, 1}, std::array{1919, 0, 0, 0}}) {
        Pic s(sw, sh, 13, 140, 255), d(dw, dh, 1, 1, 1);
        ResizeBuffer(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), dw, dh, sw, sh);
        EXPECT_EQ(d, Pic(dw, dh, 13, 140, 255)) << dw << "x" << dh << " from " << sw << "x" << sh;
    }
}

// Strong reductions, up to a 16-bit axis to one sample: reducing along one axis only, each line of a plane whose
// lines are constants 0..255 keeps its constant, and a ramp averages to the exact share-weighted mean of its
// samples (within half a step and the 1/16384 weights).
struct Reduction {
    // Counts of samples along one axis, not last indices: the tests pass from - 1 and to - 1.
    int from, to;
};
constexpr Reduction kReductions[] = {{186, 1},   {200, 1},   {201, 1},    {397, 2},   {1666, 9},   {1922, 1},
                                     {1922, 201}, {4001, 3},  {30000, 7},  {65535, 2}, {65536, 1}, {65536, 201}};

// The same plane goes in for all three colours, so one call resizes a single plane.
void resizeOne(Plane& d, const Plane& s, int dW, int dH, int sW, int sH) {
    ResizeBuffer(d.data(), d.data(), d.data(), s.data(), s.data(), s.data(), dW, dH, sW, sH);
}

TEST(ResizeBuffer, StrongReductionsKeepEveryConstant) {
    for (const Reduction r : kReductions) {
        // 256 rows where row y is all y, reduced along the rows only; every row must still hold
        // exactly y.
        const Plane rows = make(r.from - 1, 255, [](int, int y) { return y; });
        Plane d(bytes(r.to - 1, 255));
        resizeOne(d, rows, r.to - 1, 255, r.from - 1, 255);
        EXPECT_EQ(d, make(r.to - 1, 255, [](int, int y) { return y; })) << r.from << " to " << r.to << " across";
        // The transpose: columns that are constants, reduced down the columns only.
        const Plane cols = make(255, r.from - 1, [](int x, int) { return x; });
        Plane dv(bytes(255, r.to - 1));
        resizeOne(dv, cols, 255, r.to - 1, 255, r.from - 1);
        EXPECT_EQ(dv, make(255, r.to - 1, [](int x, int) { return x; })) << r.from << " to " << r.to << " down";
    }
    // both axes at once, the values that went wrong
    for (const auto& [n, v] : {std::pair{201, 73}, std::pair{201, 51}, std::pair{1922, 200}}) {
        Plane s(bytes(n - 1, n - 1), static_cast<uint8_t>(v)), d(1);
        // A square of one constant reduced to one pixel along both axes at once must give that
        // constant.
        resizeOne(d, s, 0, 0, n - 1, n - 1);
        EXPECT_EQ(d[0], v) << n << " x " << n;
    }
}

TEST(ResizeBuffer, StrongReductionsAverageARamp) {
    for (const Reduction r : kReductions) {
        const int64_t n = r.from, m = r.to;
        // The ramp x * 256 / n climbs from 0 to 255 across the row.
        const Plane ramp = make(r.from - 1, 0, [n](int x, int) { return static_cast<int>(x * 256 / n); });
        Plane across(static_cast<size_t>(m)), down(static_cast<size_t>(m));
        resizeOne(across, ramp, r.to - 1, 0, r.from - 1, 0);
        resizeOne(down, ramp, 0, r.to - 1, 0, r.from - 1);
        for (int64_t i = 0; i < m; ++i) {
            // output i covers [i n, (i + 1) n) where input j covers [j m, (j + 1) m)
            int64_t sum = 0;
            // Positions are scaled by n m, so output i spans n units and input j spans m units.
            // From 397 to 2, output 0 spans [0, 397) and takes samples 0 to 198, the last only for
            // 1 of its 2 units.
            for (int64_t j = i * n / m; j <= ((i + 1) * n - 1) / m; ++j)
                sum += (std::min((i + 1) * n, (j + 1) * m) - std::max(i * n, j * m)) * ramp[static_cast<size_t>(j)];
            const double exact = static_cast<double>(sum) / static_cast<double>(n);
            // Allowed to miss the exact mean by half a step, for rounding to a byte, plus 1/32 for
            // the 1/16384 weights.
            EXPECT_NEAR(across[static_cast<size_t>(i)], exact, 0.5 + 1.0 / 32)
                << r.from << " to " << r.to << " at " << i;
            // The same reduction down a column must give exactly the bytes it gives across a row.
            EXPECT_EQ(down[static_cast<size_t>(i)], across[static_cast<size_t>(i)]) << r.from << " to " << r.to;
        }
    }
}

// Exactly: a reduction weighs input sample j by the step of the rounded running share, upTo(j) - upTo(j - 1) with
// upTo = (covered 16384 + n / 2) / n, and a row reduced alone (the rows kept) rounds its sum s to (s + 8224) >> 14.
// Every reduction of up to 90 samples, and some long rows (8 rows of hashed bytes each, so that a weight one off
// meets a sum at the edge of its rounding).
TEST(ResizeBuffer, ReductionWeightsAreStepsOfTheRoundedShare) {
    // Long rows cut to many sizes, and one case of 4097 samples to 1920.
    std::vector<std::pair<int64_t, int64_t>> sizes{{1920, 7},   {1920, 60},  {1920, 70},   {1920, 121},
                                                   {1920, 150}, {1920, 230}, {1920, 1001}, {4097, 1920}};
    for (int64_t n = 2; n <= 90; ++n)
        for (int64_t m = 1; m < n; ++m) sizes.emplace_back(n, m);
    constexpr int kRows = 8;
    for (const auto& [n, m] : sizes) {
        const int W = static_cast<int>(n) - 1, dW = static_cast<int>(m) - 1;
        const Plane s = hashed(W, kRows - 1, static_cast<uint32_t>(n));
        Plane d(bytes(dW, kRows - 1));
        resizeOne(d, s, dW, kRows - 1, W, kRows - 1);
        for (int64_t y = 0; y < kRows; ++y)
            for (int64_t i = 0; i < m; ++i) {
                const int64_t lo = i * n, hi = lo + n;
                int64_t sum = 0, before = 0;
                for (int64_t j = lo / m; j <= (hi - 1) / m; ++j) {
                    // upTo is the running share covered, rounded to 1/16384 of n. For n = 3, m =
                    // 2, i = 0 it is 10923 after sample 0 and 16384 after sample 1, so the weights
                    // are 10923 and 5461. The last step always reaches 16384, so each output's
                    // weights add up to exactly 16384.
                    const int64_t upTo = ((std::min(hi, (j + 1) * m) - lo) * 16384 + n / 2) / n;
                    sum += (upTo - before) * s[static_cast<size_t>(y * n + j)];
                    before = upTo;
                }
                // Every byte of all 8 rows must equal the rounded weighted sum exactly, not merely
                // come within one of it.
                ASSERT_EQ(d[static_cast<size_t>(y * m + i)], (sum + 8224) >> 14) << n << " to " << m << " at " << i;
            }
    }
}

TEST(ResizeBuffer, MaskPassedThreeTimesEqualsEachPlaneResized) {
    Pic s = Pic::patterned(6, 5);
    Pic d(10, 3);
    ResizeBuffer(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), 10, 3, 6, 5);
    Plane m(bytes(10, 3), 9);
    // Passing source R as all three planes, into one destination plane three times, must give
    // exactly the R plane of a full three-plane resize.
    ResizeBuffer(m.data(), m.data(), m.data(), s.r(), s.r(), s.r(), 10, 3, 6, 5);
    EXPECT_EQ(m, d.R);
    Plane m2(bytes(2, 2), 9);
    Pic d2(2, 2);
    ResizeBuffer(d2.r(), d2.g(), d2.b(), s.r(), s.g(), s.b(), 2, 2, 6, 5);
    // The same check with G and a reduction in place of the enlargement.
    ResizeBuffer(m2.data(), m2.data(), m2.data(), s.g(), s.g(), s.g(), 2, 2, 6, 5);
    EXPECT_EQ(m2, d2.G);
}

TEST(ResizeBuffer, DownThenTheSameValuesAsAverages) {
    // a 4x4 checker of 0 and 255 halved is 128 everywhere (the average of each 2x2 block, half to even: 127.5)
    Plane s = make(3, 3, [](int x, int y) { return ((x + y) & 1) ? 255 : 0; }), d(4);
    ResizeBuffer(d.data(), d.data(), d.data(), s.data(), s.data(), s.data(), 1, 1, 3, 3);
    // Both 127 and 128 are accepted, since the 16384 weights can put the 127.5 average on either
    // side.
    for (uint8_t v : d) EXPECT_TRUE(v == 127 || v == 128) << int(v);
}

// A resampling whose rows keep their count goes in one pass, rounding each sample on to its byte as the two
// passes do: every row of the same row resampled to two rows (each row one tap of the one) is the row itself.
TEST(ResizeBuffer, RowsResampledInOnePassGiveTheBytesOfTwoPasses) {
    for (const Way& w : {Way{1, 1, 0}, Way{0, 1, 0}}) {
        use(w);
        for (const int from : {1920, 37}) {
            const Plane s = hashed(from - 1, 0, 3);
            for (const int to : {2500, 1919, 1400, 960, 100, 7, 1}) {
                // one is a single row. two has two rows made from the one-row source, each of
                // which must match one byte for byte.
                Plane one(bytes(to - 1, 0)), two(bytes(to - 1, 1));
                resizeOne(one, s, to - 1, 0, from - 1, 0);
                resizeOne(two, s, to - 1, 1, from - 1, 0);
                ASSERT_TRUE(std::equal(one.begin(), one.end(), two.begin())) << w.path << ": " << from << " to " << to;
                // The second row of two begins after the first row's to bytes.
                ASSERT_TRUE(std::equal(one.begin(), one.end(), two.begin() + to)) << w.path << ": " << from << " to " << to;
            }
        }
    }
    use(startWay);
}

TEST(ResizeBuffer, NothingForNegativeSizes) {
    Plane s = plane({1, 2}), d = plane({5, 5});
    // A negative destination or source size must leave the destination untouched.
    ResizeBuffer(d.data(), d.data(), d.data(), s.data(), s.data(), s.data(), -1, 0, 1, 0);
    ResizeBuffer(d.data(), d.data(), d.data(), s.data(), s.data(), s.data(), 1, 0, 1, -1);
    EXPECT_EQ(d, plane({5, 5}));
}

}  // namespace
