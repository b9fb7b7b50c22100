// Filters: BoxBlur, TriBlur, ChalkFilter, GreyOut, NightVision, Posterize, SketchHard, ToonFilter(2).
#include "Pic.h"

#include <algorithm>
#include <set>

using namespace kt;

namespace {

// A black picture with 255 in all three planes at (x, y) only. W is the last column index, so the
// row stride is W + 1.
Pic impulse(int W, int H, int x, int y) {
    Pic p(W, H);
    for (Plane* q : {&p.R, &p.G, &p.B}) (*q)[static_cast<size_t>(y) * (W + 1) + x] = 255;
    return p;
}

TEST(BoxBlur, MeanOfTheNeighbourhoodEdgesRepeated) {
    // In a 3 x 3 picture with a bright centre, every 3 x 3 neighbourhood (edges repeated) contains
    // the centre exactly once. So every sample is (255 + 4) / 9 = 28.
    Pic p = impulse(2, 2, 1, 1), d(2, 2);
    BoxBlur(d.r(), d.g(), d.b(), p.r(), p.g(), p.b(), 2, 2);
    EXPECT_EQ(d, Pic(2, 2, 28, 28, 28));  // 255 / 9 at every sample
    Pic c(2, 0);  // one row: edges repeated above and below
    c.R = plane({0, 90, 180});
    c.G = c.R;
    c.B = c.R;
    Pic e(2, 0);
    // x = 0 sees 0, 0, 90 on each of three rows: (270 + 4) / 9 = 30. x = 2 sees 90, 180, 180:
    // (1350 + 4) / 9 = 150.
    BoxBlur(e.r(), e.g(), e.b(), c.r(), c.g(), c.b(), 2, 0);
    EXPECT_EQ(e.R, plane({30, 90, 150}));
}

TEST(BoxBlur, InPlaceEqualsFromACopyAndRepeatsBlurFurther) {
    Pic p = Pic::patterned(17, 9), copy = p, d(17, 9);
    BoxBlur(d.r(), d.g(), d.b(), copy.r(), copy.g(), copy.b(), 17, 9);
    // The source and destination are the same planes. The result must equal the blur of a separate
    // copy, so no output may be read back as input.
    BoxBlur(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), 17, 9);
    EXPECT_EQ(p, d);
    // One row of nine pixels with 255 at x = 4.
    Pic line = impulse(8, 0, 4, 0);
    BoxBlur(line.r(), line.g(), line.b(), line.r(), line.g(), line.b(), 8, 0);
    EXPECT_EQ(line.R, plane({0, 0, 0, 85, 85, 85, 0, 0, 0}));
    // The second pass over 0 0 0 85 85 85 0 0 0: at x = 2, (3 * 85 + 4) / 9 = 28; at x = 3, (3 *
    // 170 + 4) / 9 = 57; at x = 4, (3 * 255 + 4) / 9 = 85.
    BoxBlur(line.r(), line.g(), line.b(), line.r(), line.g(), line.b(), 8, 0);
    EXPECT_EQ(line.R, plane({0, 0, 28, 57, 85, 57, 28, 0, 0}));
}

TEST(BoxBlur, ConstantsAndOneSample) {
    // A constant plane sums to 9 v, and (9 v + 4) / 9 = v, so nothing changes.
    Pic p(6, 4, 9, 200, 255);
    BoxBlur(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), 6, 4);
    EXPECT_EQ(p, Pic(6, 4, 9, 200, 255));
    // A single pixel: with edges repeated, every neighbour is the pixel itself.
    Pic one(0, 0, 1, 2, 3), out(0, 0);
    BoxBlur(out.r(), out.g(), out.b(), one.r(), one.g(), one.b(), 0, 0);
    EXPECT_EQ(out, one);
}

TEST(TriBlur, TentWeights) {
    Pic p = impulse(2, 2, 1, 1);
    TriBlur(p.r(), p.g(), p.b(), 2, 2);
    // 255 (1 2 1)x(1 2 1)/16: corners 16 (15.94), edges 32 (31.88), centre 64 (63.75)
    EXPECT_EQ(p.R, plane({16, 32, 16, 32, 64, 32, 16, 32, 16}));
    EXPECT_EQ(p.G, p.R);
    Pic h(3, 0);  // halves to even: (0 0 8 0) -> 8 * 4 / 16 = 2 at x = 2 ... single row: vertical weight 4
    h.R = plane({0, 0, 2, 0});
    h.G = plane({0, 6, 0, 0});
    // An all-zero plane stays zero, and the call writes in place.
    h.B = plane({0, 0, 0, 0});
    TriBlur(h.r(), h.g(), h.b(), 3, 0);
    EXPECT_EQ(h.R, plane({0, 0, 1, 0}));   // 0.5 -> 0, 1 -> 1, 0.5 -> 0 (x = 1: 2*4/16 = 0.5, x = 2: 1, x = 3: 0.5)
    EXPECT_EQ(h.G, plane({2, 3, 2, 0}));   // 1.5 -> 2, 3, 1.5 -> 2
}

TEST(TriBlur, RepeatedCallsBlurFurtherAndConstantsStay) {
    Pic p = impulse(10, 10, 5, 5);
    TriBlur(p.r(), p.g(), p.b(), 10, 10);
    // (3, 5) is two columns from the impulse, beyond the one-pixel reach of one pass, so it is
    // still 0 here and only grows on the second pass.
    const int once = p.at(0, 5, 5), spreadOnce = p.at(0, 3, 5);
    TriBlur(p.r(), p.g(), p.b(), 10, 10);
    // The centre spreads into its neighbours, so it falls with each pass.
    EXPECT_LT(p.at(0, 5, 5), once);
    EXPECT_GT(p.at(0, 3, 5), spreadOnce);
    // The weights sum to 16, so a constant v gives 16 v / 16 = v.
    Pic c(7, 3, 0, 128, 255);
    TriBlur(c.r(), c.g(), c.b(), 7, 3);
    EXPECT_EQ(c, Pic(7, 3, 0, 128, 255));
}

TEST(ChalkFilter, LightensInGrainsNeverDarkens) {
    Pic p(40, 40, 100, 50, 0), q = p;
    ChalkFilter(q.r(), q.g(), q.b(), 40, 40, 50);
    int lifted = 0;
    for (size_t i = 0; i < q.R.size(); ++i) {
        // No byte may fall below its original value.
        ASSERT_GE(q.R[i], p.R[i]);
        lifted += q.R[i] > p.R[i];
    }
    // The grain lifts between 10% and 90% of the bytes, so it is neither empty nor everywhere.
    EXPECT_GT(lifted, int(q.R.size() / 10));
    EXPECT_LT(lifted, int(q.R.size() * 9 / 10));
    Pic again = p;
    ChalkFilter(again.r(), again.g(), again.b(), 40, 40, 50);
    EXPECT_EQ(again, q);  // no randomness: the grain is a function of the position
    Pic white(9, 9, 255, 255, 255);
    // 255 cannot be lifted further.
    ChalkFilter(white.r(), white.g(), white.b(), 9, 9, 51);
    EXPECT_EQ(white, Pic(9, 9, 255, 255, 255));
    Pic none = p;
    // An amount of 0 leaves the picture as it was.
    ChalkFilter(none.r(), none.g(), none.b(), 40, 40, 0);
    EXPECT_EQ(none, p);
}

// The grain on black, wider and taller than its 256-column, 256-row repeat: whole strokes along the diagonals
// (4 rows long), the columns repeating every 256, and every byte as the grain has always been (its digest).
TEST(ChalkFilter, GrainRepeatsAlongItsStrokesAndColumns) {
    // 600 x 300 pixels, more than the 256-column and 256-row repeat in both directions.
    const int W = 599, H = 299;
    Pic black(W, H);
    ChalkFilter(black.r(), black.g(), black.b(), W, H, 70);
    // Folds each R byte in row order into a 32-bit hash by xor then multiply, so any changed byte
    // changes the final value.
    uint32_t digest = 2166136261u;
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            const uint8_t a = black.at(0, x, y);
            digest = (digest ^ a) * 16777619u;
            // Columns repeat with period 256.
            if (x >= 256) {
                ASSERT_EQ(a, black.at(0, x - 256, y)) << x << " " << y;
            }
            // On rows that are not a multiple of 4, each byte equals its up-left neighbour.
            // Strokes run diagonally and restart every fourth row.
            if (x >= 1 && y % 4 != 0) {
                ASSERT_EQ(a, black.at(0, x - 1, y - 1)) << x << " " << y;
            }
        }
    // Only the R plane enters this hash.
    EXPECT_EQ(digest, 475263258u);
}

TEST(ChalkFilter, LiftMatchesTheFormulaWithTheGrainOfABlackPicture) {
    // on black the result is the grain's lift a itself; any picture then becomes v + (255 - v) a / 255 rounded
    const int W = 300, H = 40;
    Pic black(W, H);
    // On black v = 0, so each byte is the lift a itself.
    ChalkFilter(black.r(), black.g(), black.b(), W, H, 70);
    // R and G get the same lift at each position.
    EXPECT_EQ(black.R, black.G);
    const Pic p = Pic::patterned(W, H, 11);
    Pic q = p;
    ChalkFilter(q.r(), q.g(), q.b(), W, H, 70);
    for (size_t i = 0; i < p.R.size(); ++i) {
        const int a = black.R[i];
        // v + (255 - v) a / 255: v = 100 with a = 51 gives 100 + 155 * 51 / 255 = 131.
        ASSERT_EQ(q.R[i], p.R[i] + nearest((255 - p.R[i]) * a / 255.0)) << i;
        ASSERT_EQ(q.G[i], p.G[i] + nearest((255 - p.G[i]) * a / 255.0)) << i;
        ASSERT_EQ(q.B[i], p.B[i] + nearest((255 - p.B[i]) * a / 255.0)) << i;
    }
}

TEST(GreyOut, Table) {
    // a red pixel and a green one; grey of (200, 10, 10) is 67, of (10, 200, 10) is 122
    Pic p = Pic::of(1, 0, plane({200, 10}), plane({10, 200}), plane({10, 10}));
    struct Row { int pct, channel, tol; Plane r, g, b; };
    // channel 1, 2 or 3 selects R, G or B. A pixel is kept when that channel minus the larger of
    // the other two exceeds tol; otherwise every channel moves pct percent toward the pixel's
    // grey. For the row 50, 2: the red pixel has 10 - 200 < 0, so R = (67 + 200) / 2 = 133.5,
    // giving 134, and G = (67 + 10) / 2 = 38.5, giving 38.
    const Row rows[] = {
        {0, 1, 0, plane({200, 10}), plane({10, 200}), plane({10, 10})},
        {100, 1, 0, plane({200, 122}), plane({10, 122}), plane({10, 122})},
        {100, 2, 0, plane({67, 10}), plane({67, 200}), plane({67, 10})},
        {100, 3, 0, plane({67, 122}), plane({67, 122}), plane({67, 122})},
        {50, 2, 0, plane({134, 10}), plane({38, 200}), plane({38, 10})},
        {100, 1, 190, plane({67, 122}), plane({67, 122}), plane({67, 122})},  // 190 is not more than 190
        {100, 1, 189, plane({200, 122}), plane({10, 122}), plane({10, 122})},
        {100, 1, 255, plane({67, 122}), plane({67, 122}), plane({67, 122})},  // the top of the range greys all
        {100, 1, -255, plane({200, 10}), plane({10, 200}), plane({10, 10})},  // -190 is more than -255
        {100, 0, 0, plane({200, 10}), plane({10, 200}), plane({10, 10})},
        {100, 4, 0, plane({200, 10}), plane({10, 200}), plane({10, 10})},
    };
    for (const Row& row : rows) {
        Pic q = p;
        // tol 255 greys even the red pixel, since 190 is not more than 255. Channels 0 and 4 leave
        // both pixels unchanged.
        GreyOut(q.r(), q.g(), q.b(), int16_t(row.pct), row.channel, row.tol, 1, 0);
        EXPECT_EQ(q.R, row.r) << row.pct << " " << row.channel << " " << row.tol;
        EXPECT_EQ(q.G, row.g) << row.pct << " " << row.channel << " " << row.tol;
        EXPECT_EQ(q.B, row.b) << row.pct << " " << row.channel << " " << row.tol;
    }
}

TEST(NightVision, GreenWithScanLines) {
    Pic p = Pic::of(1, 1, plane({0, 255, 0, 255}), plane({0, 255, 0, 255}), plane({0, 255, 0, 255}));
    NightVision(p.r(), p.g(), p.b(), 1, 1);
    // Grey 0 gives 0 * 3 / 2 + 24 = 24, and grey 255 caps at 255. The odd row y = 1 takes 7/8 of
    // these, truncated: 21 and 223. R is (G * 77 + 128) / 256, so 24 gives 7 and 255 gives 77.
    EXPECT_EQ(p.G, plane({24, 255, 21, 223}));
    EXPECT_EQ(p.R, plane({7, 77, 6, 67}));
    EXPECT_EQ(p.B, plane({4, 38, 3, 33}));
    Pic q = Pic::patterned(20, 11);
    NightVision(q.r(), q.g(), q.b(), 20, 11);
    // G > R > B must hold at every pixel of a varied picture.
    for (size_t i = 0; i < q.G.size(); ++i) {
        ASSERT_GT(q.G[i], q.R[i]);
        ASSERT_GT(q.R[i], q.B[i]);
    }
}

namespace {

// Luma weights in thousandths, rounded to nearest: (200, 10, 10) gives 66.81, so 67.
int greyOf(int r, int g, int b) { return nearest((299 * r + 587 * g + 114 * b) / 1000.0); }

// 261 x 64 pixels of mixed colours: blocks of 16 and a tail on every row.
Pic mixedColours() {
    const int W = 260, H = 63;
    // The masks keep each channel within a byte, and the three planes vary at different rates
    // along x and y.
    return Pic::of(W, H, make(W, H, [](int x, int y) { return (x * 7 + y * 31) & 255; }),
                   make(W, H, [](int x, int y) { return (x * 13 + y * 5 + 90) & 255; }),
                   make(W, H, [](int x, int y) { return ((x ^ (y * 3)) * 11 + 170) & 255; }));
}

}  // namespace

TEST(GreyOut, EveryPixelOfAWidePictureMatchesTheFormula) {
    const Pic p = mixedColours();
    for (int channel : {1, 2, 3})
        for (int pct : {1, 37, 50, 100, 250})
            for (int tol : {-256, -255, -20, -1, 0, 20, 254, 255, 256}) {
                Pic q = p;
                GreyOut(q.r(), q.g(), q.b(), int16_t(pct), channel, tol, p.W, p.H);
                // A pct above 100 acts as 100, so 250 must match full grey.
                const int P = std::min(pct, 100);
                for (size_t i = 0; i < p.R.size(); ++i) {
                    const int v[3] = {p.R[i], p.G[i], p.B[i]};
                    const int c = v[channel - 1];
                    // The larger of the two channels that are not the chosen one. For channel 2
                    // these are v[0] and v[2].
                    const int other = std::max(v[channel == 1 ? 1 : 0], v[channel == 3 ? 1 : 2]);
                    // Kept only when the margin is strictly greater than tol, so tol -256 keeps
                    // every pixel.
                    const bool keep = c - other > tol;
                    const int gy = greyOf(v[0], v[1], v[2]);
                    const int got[3] = {q.R[i], q.G[i], q.B[i]};
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(got[k], keep ? v[k] : nearest((P * gy + (100 - P) * v[k]) / 100.0))
                            << channel << " " << pct << " " << tol << " " << i << " " << k;
                }
            }
}

TEST(NightVision, EveryPixelOfAWidePictureMatchesTheFormula) {
    const Pic p = mixedColours();
    Pic q = p;
    NightVision(q.r(), q.g(), q.b(), p.W, p.H);
    for (int y = 0; y <= p.H; ++y)
        for (int x = 0; x <= p.W; ++x) {
            const size_t i = static_cast<size_t>(y) * (p.W + 1) + x;
            // Integer division truncates: grey 67 gives 100 + 24 = 124.
            const int t = std::min(255, greyOf(p.R[i], p.G[i], p.B[i]) * 3 / 2 + 24);
            // Odd rows are the dimmed scan lines, at 7/8 truncated.
            const int v = y % 2 ? t * 7 / 8 : t;
            ASSERT_EQ(q.G[i], v) << x << " " << y;
            // Adding 128 before dividing by 256 rounds to nearest.
            ASSERT_EQ(q.R[i], (v * 77 + 128) / 256) << x << " " << y;
            ASSERT_EQ(q.B[i], (v * 38 + 128) / 256) << x << " " << y;
        }
}

TEST(Posterize, Levels) {
    Plane ramp = make(255, 0, [](int x, int) { return x; });
    Pic p = Pic::of(255, 0, ramp, ramp, ramp);
    // With 2 levels, v * 1 / 255 rounds to 0 up to 127 (0.498) and to 1 from 128, then scales to 0
    // or 255.
    Posterize(p.r(), p.g(), p.b(), 2, 255, 0);
    for (int x = 0; x < 256; ++x) ASSERT_EQ(p.R[x], x < 128 ? 0 : 255) << x;
    Pic q = Pic::of(255, 0, ramp, ramp, ramp);
    // 3 levels give 0, 127.5 rounded to 128, and 255.
    Posterize(q.r(), q.g(), q.b(), 3, 255, 0);
    EXPECT_EQ(std::set<uint8_t>(q.R.begin(), q.R.end()), (std::set<uint8_t>{0, 128, 255}));
    Pic once = q;
    Posterize(q.r(), q.g(), q.b(), 3, 255, 0);
    EXPECT_EQ(q, once);  // idempotent
    Pic r = Pic::of(255, 0, ramp, ramp, ramp);
    // 256 levels map every value to itself.
    Posterize(r.r(), r.g(), r.b(), 256, 255, 0);
    EXPECT_EQ(r.R, ramp);
    Posterize(r.r(), r.g(), r.b(), 200, 255, 0);  // the sketch's 200 levels: close to the picture
    for (int x = 0; x < 256; ++x) ASSERT_LE(std::abs(r.R[x] - x), 1);
    // 200 levels must produce exactly 200 distinct values on the ramp.
    EXPECT_EQ(std::set<uint8_t>(r.R.begin(), r.R.end()).size(), 200u);
    Plane m = ramp;
    // One plane as all three channels is posterised once and must match the separate R result.
    Posterize(m.data(), m.data(), m.data(), 2, 255, 0);
    EXPECT_EQ(m, p.R);
}

TEST(Posterize, EveryByteAtEveryLevelMatchesTheFormula) {
    // 261 bytes: every value in blocks of 16 and a tail of 5
    const Plane ramp = make(260, 0, [](int x, int) { return x & 255; });
    for (int levels = 2; levels <= 256; ++levels) {
        Plane m = ramp;
        Posterize(m.data(), m.data(), m.data(), levels, 260, 0);
        // k is the number of steps between levels. v = 64 at 3 levels gives q = 0.502, rounded to
        // 1, and output 127.5, rounded to 128.
        const int k = levels - 1;
        for (int x = 0; x <= 260; ++x) {
            const int v = ramp[x], q = nearest(v * k / 255.0);
            ASSERT_EQ(m[x], nearest(q * 255.0 / k)) << levels << " " << v;
        }
    }
}

TEST(SketchHard, PaperWhereTheNegativeCancelsDarkLinesElsewhere) {
    // uniform picture: the blurred negative is exactly 255 - v, so the sketch is blank paper
    Pic k(3, 0, 100, 0, 255), x(3, 0, 155, 255, 0);
    // The values are 100 + 155, 0 + 255 and 255 + 0. The dodge r * 255 / (255 - x) reaches 255, so
    // nothing darkens.
    SketchHard(x.r(), x.g(), x.b(), k.r(), k.g(), k.b(), 3, 0, 128);
    EXPECT_EQ(x, Pic(3, 0, 255, 255, 255));
    // a pixel of 100 among neighbours of 150: negative blurred 105; dodge 100 * 255 / 150 = 170
    for (auto [s, out] : {std::pair{64, 170}, std::pair{0, 170}, std::pair{128, 85}, std::pair{255, 0}}) {
        Pic kk(0, 0, 100, 100, 100), xx(0, 0, 105, 105, 105);
        SketchHard(xx.r(), xx.g(), xx.b(), kk.r(), kk.g(), kk.b(), 0, 0, uint8_t(s));
        EXPECT_EQ(xx, Pic(0, 0, out, out, out)) << s;
    }
}

TEST(ToonFilter, PosterisedColourAndDarkEdges) {
    // no edge (blurred equals sharp): the colour posterised to multiples of 51
    Pic u(0, 0, 100, 30, 200), x = u;
    // The first triple is written and stands for the blurred picture; the second is the sharp one.
    // (2 * 100 + 51) / 102 = 2 steps, so 100 becomes 102.
    ToonFilter(x.r(), x.g(), x.b(), u.r(), u.g(), u.b(), 0, 0);
    EXPECT_EQ(x, Pic(0, 0, 102, 51, 204));
    // the sharp pixel 10 darker than its blurred surroundings: edge strength (10 - 6) * 16 = 64
    Pic u2(0, 0, 100, 100, 100), x2(0, 0, 110, 110, 110);
    ToonFilter(x2.r(), x2.g(), x2.b(), u2.r(), u2.g(), u2.b(), 0, 0);
    EXPECT_EQ(x2, Pic(0, 0, 76, 76, 76));  // 102 * 191 / 255
    // A difference of 30 gives (30 - 6) * 16 = 384, capped at 255, so every channel goes to 0.
    Pic u3(0, 0, 100, 100, 100), x3(0, 0, 130, 130, 130);
    ToonFilter(x3.r(), x3.g(), x3.b(), u3.r(), u3.g(), u3.b(), 0, 0);
    EXPECT_EQ(x3, Pic(0, 0, 0, 0, 0));
    // brighter than the surroundings: no line in ToonFilter, a line in ToonFilter2
    Pic u4(0, 0, 100, 100, 100), x4(0, 0, 90, 90, 90), x5 = x4;
    ToonFilter(x4.r(), x4.g(), x4.b(), u4.r(), u4.g(), u4.b(), 0, 0);
    EXPECT_EQ(x4, Pic(0, 0, 102, 102, 102));
    ToonFilter2(x5.r(), x5.g(), x5.b(), u4.r(), u4.g(), u4.b(), 0, 0);
    EXPECT_EQ(x5, Pic(0, 0, 35, 35, 35));  // |e| 10: (10 - 3) * 24 = 168: 102 * 87 / 255
}

// Every pair of a blurred-negative byte x and a reference byte r (a 256 x 256 plane), against the formula.
TEST(SketchHard, EveryPairMatchesTheFormula) {
    // Columns give the blurred-negative byte x and rows give the reference byte r.
    const Plane xs = make(255, 255, [](int x, int) { return x; }), rs = make(255, 255, [](int, int y) { return y; });
    for (int strength : {0, 64, 65, 100, 200, 255}) {
        Plane d = xs, e = xs, f = xs;
        SketchHard(d.data(), e.data(), f.data(), rs.data(), rs.data(), rs.data(), 255, 255, uint8_t(strength));
        // Strengths below 64 act as 64.
        const int s = std::max(strength, 64);
        for (int r = 0; r < 256; ++r)
            for (int x = 0; x < 256; ++x) {
                // The dodge r * 255 / (255 - x) is truncated and capped at 255, and x = 255 gives
                // 255 directly.
                const int q = x == 255 ? 255 : std::min(255, r * 255 / (255 - x));
                // The darkness 255 - q is scaled by s / 64 through the shift, then capped at 255.
                const int want = 255 - std::min(255, ((255 - q) * s) >> 6);
                ASSERT_EQ(d[static_cast<size_t>(r) * 256 + x], want) << strength << " x=" << x << " r=" << r;
            }
        // The three output planes are separate copies and must all agree.
        EXPECT_EQ(e, d);
        EXPECT_EQ(f, d);
    }
}

TEST(ToonFilter, EveryPixelOfAWidePictureMatchesTheFormula) {
    // blurred and sharp pictures apart by small amounts, so that every edge strength occurs
    const int W = 260, H = 30;
    // u is the sharp picture, with three different hashed planes.
    const Pic u = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
    Pic blurred = u;
    const Plane shift = hashed(W, H, 4);
    for (Plane* p : {&blurred.R, &blurred.G, &blurred.B})
        for (size_t i = 0; i < p->size(); ++i) (*p)[i] = static_cast<uint8_t>(std::clamp((*p)[i] + shift[i] % 41 - 20, 0, 255));
    // The shift adds -20 to 20 per byte, clamped, so edge differences of both signs and many sizes
    // occur.
    for (bool boost : {false, true}) {
        Pic x = blurred;
        (boost ? ToonFilter2 : ToonFilter)(x.r(), x.g(), x.b(), u.r(), u.g(), u.b(), W, H);
        for (size_t i = 0; i < u.R.size(); ++i) {
            const int e = greyOf(blurred.R[i], blurred.G[i], blurred.B[i]) - greyOf(u.R[i], u.G[i], u.B[i]);
            // ToonFilter draws lines only where the blurred grey is over 6 above the sharp grey,
            // at 16 per step. ToonFilter2 takes the absolute difference beyond 3, at 24 per step.
            const int f = std::clamp(boost ? (std::abs(e) - 3) * 24 : (e - 6) * 16, 0, 255);
            const int got[3] = {x.R[i], x.G[i], x.B[i]}, sharp[3] = {u.R[i], u.G[i], u.B[i]};
            // (2 v + 51) / 102 * 51 rounds v to a multiple of 51: 25 gives 0 and 26 gives 51. The
            // result is then darkened by (255 - f) / 255.
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(got[c], nearest((2 * sharp[c] + 51) / 102 * 51 * (255 - f) / 255.0)) << boost << " " << i;
        }
    }
}

TEST(Blurs, EveryPixelOfAWidePictureMatchesTheFormula) {
    // box: (sum of the 3 x 3 neighbourhood + 4) / 9 rounded down; tent: (1 2 1) x (1 2 1) / 16, halves to even;
    // edges repeated
    for (auto [W, H] : {std::pair{260, 20}, std::pair{1, 40}, std::pair{0, 0}}) {
        // The sizes are a 261 x 21 picture, a two-column one, and a single pixel, all with edges
        // repeated.
        const Pic p = Pic::of(W, H, hashed(W, H, 5), hashed(W, H, 6), hashed(W, H, 7));
        Pic box(W, H), tri = p;
        BoxBlur(box.r(), box.g(), box.b(), p.r(), p.g(), p.b(), W, H);
        TriBlur(tri.r(), tri.g(), tri.b(), W, H);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y <= H; ++y)
                for (int x = 0; x <= W; ++x) {
                    int sum = 0, tent = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            // Clamping the coordinates repeats the edge pixels.
                            const int v = p.at(c, std::clamp(x + dx, 0, W), std::clamp(y + dy, 0, H));
                            sum += v;
                            // The tent weights are 4 at the centre, 2 on the sides and 1 at the
                            // corners, summing to 16.
                            tent += v * (2 - std::abs(dx)) * (2 - std::abs(dy));
                        }
                    // A sum of 13 gives 17 / 9 = 1 and a sum of 14 gives 18 / 9 = 2.
                    ASSERT_EQ(box.at(c, x, y), (sum + 4) / 9) << W << "x" << H << " " << x << "," << y;
                    ASSERT_EQ(tri.at(c, x, y), nearest(tent / 16.0)) << W << "x" << H << " " << x << "," << y;
                }
    }
}

}  // namespace
