// Transition geometry: SlideOverlay, ASlideOverlay, PushOverlay, DoorMix, BlindMix, the stripe mixes,
// StretchOverlay and SqueezeOverlay.
#include "Pic.h"

#include <string>

using namespace kt;

namespace {

// The base (first) picture holds 1, 2, 3 in R, G, B; the other is patterned.
const int W = 3, H = 2;
// With W 3 and H 2 each plane holds (W + 1) x (H + 1) = 12 samples, since coordinates run from 0
// to W and 0 to H inclusive, as the indexing in expect shows.
Pic base() { return Pic(W, H, 1, 2, 3); }
// The moving picture's samples differ from the base's constant 1, 2, 3, so each expectation can
// tell which picture a sample came from.
Pic moving() { return Pic::patterned(W, H, 40); }

// Expectation built sample by sample: f(x, y) gives {which: 0 base/first, 1 moving/second, sx, sy}.
struct From {
    // which picks the picture (0 the first argument of expect, anything else the second); x and y
    // are the coordinates read from that picture, so they must lie within 0..W and 0..H.
    int which, x, y;
};
template <class F>
Pic expect(const Pic& a, const Pic& b, F f) {
    // Every sample of e is written below, so the constructor's initial contents never reach the
    // comparison.
    Pic e(a.W, a.H);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y <= a.H; ++y)
            for (int x = 0; x <= a.W; ++x) {
                // f is called once per channel for the same (x, y), three times in all, so it must
                // give the same answer each time.
                const From s = f(x, y);
                Plane& p = c == 0 ? e.R : (c == 1 ? e.G : e.B);
                // Row-major index with rows of W + 1 samples; for W 3, the sample (2, 1) sits at 1
                // x 4 + 2 = 6.
                p[static_cast<size_t>(y) * (a.W + 1) + x] = (s.which ? b : a).at(c, s.x, s.y);
            }
    return e;
}

// Offset 0 must show the whole moving picture and offset D the whole base; an offset past D must
// also leave the base, so no read may fall outside the moving picture.
TEST(SlideOverlay, EndsAndOneStepEachSide) {
    const Pic a = base(), m = moving();
    for (int code = 1; code <= 4; ++code) {
        // Codes 1 and 2 move along the columns, so the full travel is W; codes 3 and 4 move along
        // the rows, so it is H.
        const int D = code <= 2 ? W : H;
        Pic p = a;
        SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, 0, code);
        EXPECT_EQ(p, m) << code;
        p = a;
        SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, D, code);
        EXPECT_EQ(p, a) << code;
        p = a;
        SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, D + 5, code);
        EXPECT_EQ(p, a) << code;
    }
    Pic p = a;
    // Code 1 at offset 1: columns 0..2 read moving columns 1..3, and only column 3 is left showing
    // the base.
    SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, 1, 1);  // toward the left
    EXPECT_EQ(p, expect(a, m, [](int x, int y) { return x < W ? From{1, x + 1, y} : From{0, x, y}; }));
    p = a;
    // Code 2 at offset 2: columns 2 and 3 read moving columns 0 and 1, and columns 0 and 1 keep
    // the base.
    SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, 2, 2);  // toward the right
    EXPECT_EQ(p, expect(a, m, [](int x, int y) { return x >= 2 ? From{1, x - 2, y} : From{0, x, y}; }));
    p = a;
    SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, 1, 3);  // toward the top
    EXPECT_EQ(p, expect(a, m, [](int x, int y) { return y < H ? From{1, x, y + 1} : From{0, x, y}; }));
    p = a;
    SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, 1, 4);  // toward the bottom
    EXPECT_EQ(p, expect(a, m, [](int x, int y) { return y >= 1 ? From{1, x, y - 1} : From{0, x, y}; }));
    p = a;
    // A code outside 1..4 must leave the destination untouched.
    SlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), W, H, 1, 5);
    EXPECT_EQ(p, a);
}

// The moving planes alias the destination, and the expectation reads from the unchanged copy m, so
// each destination sample must be written only after every sample that reads it has been read.
TEST(SlideOverlay, SamePictureAsBaseAndMoving) {
    Pic p = moving();
    const Pic m = p;
    SlideOverlay(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), W, H, 1, 2);
    EXPECT_EQ(p, expect(m, m, [](int x, int y) { return x >= 1 ? From{1, x - 1, y} : From{0, x, y}; }));
}

// The mask M receives A moved exactly as the moving picture is; M is filled with 0 first, so
// uncovered positions read 0 whether or not the call writes them.
TEST(ASlideOverlay, WritesTheMaskDisplacedTheSameWay) {
    const Pic a = base(), m = moving();
    const Plane A = pattern(W, H, 7);
    Pic p = a;
    Plane M(bytes(W, H), 0);
    ASlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), M.data(), A.data(), W, H, 0, 1);
    EXPECT_EQ(p, m);
    EXPECT_EQ(M, A);
    p = a;
    // The refill is needed because the previous call wrote all of A into M.
    std::fill(M.begin(), M.end(), 0);
    ASlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), M.data(), A.data(), W, H, 1, 4);
    EXPECT_EQ(p, expect(a, m, [](int x, int y) { return y >= 1 ? From{1, x, y - 1} : From{0, x, y}; }));
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x)
            EXPECT_EQ(M[y * (W + 1) + x], y >= 1 ? A[(y - 1) * (W + 1) + x] : 0) << x << "," << y;
    // At the full offset the picture must be the base and M must stay all zero, so no row or
    // column of A survives.
    for (int code = 1; code <= 4; ++code) {
        p = a;
        std::fill(M.begin(), M.end(), 0);
        ASlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), M.data(), A.data(), W, H, code <= 2 ? W : H, code);
        EXPECT_EQ(p, a) << code;
        EXPECT_EQ(M, Plane(bytes(W, H), 0)) << code;
    }
}

TEST(ASlideOverlay, EveryCodeMovesPictureAndMaskAlike) {
    const Pic a = base(), m = moving();
    const Plane A = pattern(W, H, 7);
    // The captureless lambdas below convert to this plain function pointer, so each row carries
    // its own expected origin map.
    struct Row { int code, offset; From (*at)(int, int); };  // which: 1 where the moving picture lies
    const Row rows[] = {
        {1, 1, [](int x, int y) { return x < W ? From{1, x + 1, y} : From{0, x, y}; }},
        {2, 2, [](int x, int y) { return x >= 2 ? From{1, x - 2, y} : From{0, x, y}; }},
        {3, 1, [](int x, int y) { return y < H ? From{1, x, y + 1} : From{0, x, y}; }},
        {4, 1, [](int x, int y) { return y >= 1 ? From{1, x, y - 1} : From{0, x, y}; }},
    };
    for (const Row& row : rows) {
        Pic p = a;
        Plane M(bytes(W, H), 0);
        ASlideOverlay(p.r(), p.g(), p.b(), m.r(), m.g(), m.b(), M.data(), A.data(), W, H, row.offset, row.code);
        EXPECT_EQ(p, expect(a, m, row.at)) << row.code;
        for (int y = 0; y <= H; ++y)
            for (int x = 0; x <= W; ++x) {
                const From f = row.at(x, y);
                // Where the moving picture lies, M must hold A at the same source coordinate the
                // picture sample came from; elsewhere 0.
                EXPECT_EQ(M[y * (W + 1) + x], f.which ? A[f.y * (W + 1) + f.x] : 0) << row.code << " " << x << "," << y;
            }
    }
}

// The frame chain only meets alphas of 0 and 255, so every result sample must be exactly the slid
// picture or exactly the picture beneath, never a blend.
TEST(ASlideOverlay, AlphaSlideChainShowsTheMovingPictureWhereItsAlphaIsHigh) {
    // the alpha slide's frame: overlay, negate the mask in place, then mix the overlay with the picture beneath
    const Pic beneath = base(), mover = moving();
    // A checker: 255 where x + y is odd, 0 where it is even.
    const Plane half = make(W, H, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
    for (int code = 1; code <= 4; ++code)
        for (int offset : {0, 1, code <= 2 ? W : H}) {
            for (int alpha : {0, 255, -1}) {  // -1: the checker of 0 and 255
                // alpha -1 selects the checker; 0 and 255 give a uniform mask.
                const Plane A = alpha < 0 ? half : Plane(bytes(W, H), uint8_t(alpha));
                Pic f = beneath;
                Plane M(bytes(W, H), 0);
                ASlideOverlay(f.r(), f.g(), f.b(), mover.r(), mover.g(), mover.b(), M.data(), A.data(), W, H, offset, code);
                // After negation, 255 in M marks where the overlay should give way to the picture
                // beneath.
                Negative(M.data(), M.data(), M.data(), W, H);
                AlphaMix(f.r(), f.g(), f.b(), beneath.r(), beneath.g(), beneath.b(), M.data(), W, H);
                Pic slid = beneath;
                SlideOverlay(slid.r(), slid.g(), slid.b(), mover.r(), mover.g(), mover.b(), W, H, offset, code);
                Plane carried(bytes(W, H), 0);  // the alpha that travels with the moving picture
                // Sliding A over a zero plane with the same offset and code gives the alpha each
                // sample carries, and 0 where the moving picture does not reach.
                SlideOverlay(carried.data(), carried.data(), carried.data(), A.data(), A.data(), A.data(), W, H, offset, code);
                for (size_t i = 0; i < f.R.size(); ++i) {
                    // Where the carried alpha is 255 the negated mask is 0, so AlphaMix keeps the
                    // overlay; where it is 0 the mask is 255 and the picture beneath returns.
                    const bool shows = carried[i] == 255;
                    EXPECT_EQ(f.R[i], shows ? slid.R[i] : beneath.R[i]) << code << " " << offset << " " << alpha << " " << i;
                    EXPECT_EQ(f.B[i], shows ? slid.B[i] : beneath.B[i]) << code << " " << offset << " " << alpha << " " << i;
                }
            }
        }
}

// Code 2 runs the other way from 1, 3 and 4: at offset 0 it keeps the first picture and at offset
// D it shows the second.
TEST(PushOverlay, EndsAreWholePictures) {
    const Pic a = base(), s = moving();
    for (int code = 1; code <= 4; ++code) {
        const int D = code <= 2 ? W : H;
        Pic p = a;
        PushOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), W, H, 0, code);
        EXPECT_EQ(p, code == 2 ? a : s) << code;
        p = a;
        PushOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), W, H, D, code);
        EXPECT_EQ(p, code == 2 ? s : a) << code;
    }
}

TEST(PushOverlay, InBetween) {
    const Pic a = Pic::patterned(W, H, 100), s = moving();
    Pic p = a;
    // Columns to the left of the offset read the first picture at x + (W + 1) - offset: for offset
    // 1 that is column 3, its right end.
    PushOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), W, H, 1, 1);  // second 1 column right, first's right end left
    EXPECT_EQ(p, expect(a, s, [](int x, int y) { return x >= 1 ? From{1, x - 1, y} : From{0, W, y}; }));
    p = a;
    PushOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), W, H, 1, 2);  // first 1 column left, second's left end right
    EXPECT_EQ(p, expect(a, s, [](int x, int y) { return x < W ? From{0, x + 1, y} : From{1, 0, y}; }));
    // Codes 3 and 4 are both required to give the same picture at offset 1: the second moved down
    // one row, with the first's row H above it.
    for (int code : {3, 4}) {
        p = a;
        PushOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), W, H, 1, code);  // second 1 row down, first's lowest row above
        EXPECT_EQ(p, expect(a, s, [](int x, int y) { return y >= 1 ? From{1, x, y - 1} : From{0, x, H}; })) << code;
    }
    p = a;
    // With one picture as both source and destination, offset 2 on W 3 must give columns 0, 1 from
    // its old columns 2, 3 and columns 2, 3 from its old columns 0, 1, so the call must read old
    // values before it overwrites them.
    PushOverlay(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), W, H, 2, 1);  // the same picture pushes itself
    EXPECT_EQ(p, expect(a, a, [](int x, int y) { return x >= 2 ? From{1, x - 2, y} : From{0, x + 2, y}; }));
    p = a;
    PushOverlay(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), W, H, 1, 3);
    EXPECT_EQ(p, expect(a, a, [](int x, int y) { return y >= 1 ? From{1, x, y - 1} : From{0, x, H}; }));
}

// Pushed down by itself, a picture's rows turn round in place: the same bytes as pushed by a copy of itself, for
// shifts of less and more than half its rows and both ends.
TEST(PushOverlay, DownByItselfTurnsTheRowsRound) {
    // Nine rows let the offsets below fall under, at, and over half the rows, and reach the end
    // and beyond it.
    const int w = 5, h = 8;
    const Pic a = Pic::patterned(w, h, 40);
    for (int offset : {0, 1, 3, 4, 5, 7, 8, 12}) {
        Pic want = a, got = a;
        // The separate copy gives the reference bytes; got is pushed by itself and must match.
        const Pic copy = a;
        PushOverlay(want.r(), want.g(), want.b(), copy.r(), copy.g(), copy.b(), w, h, offset, 3);
        PushOverlay(got.r(), got.g(), got.b(), got.r(), got.g(), got.b(), w, h, offset, 3);
        EXPECT_EQ(got, want) << offset;
    }
}

TEST(DoorMix, PanelsGrowFromTheEdges) {
    const int w = 9, h = 3;
    const Pic a(w, h, 1, 2, 3), s = Pic::patterned(w, h);
    // A sample comes from the second picture when its index along the moving axis is below panel
    // or above D - panel.
    struct Row { int gap, kind; int panel; };  // panel: samples per edge; each panel is gap across until they meet
    // For kind 1 on W 9, gaps up to 4 give panels of the same width, while 5 (half of 9 rounded
    // up) and more cover all ten columns; a zero or negative gap shows nothing. Kind 2 on H 3
    // covers all rows from gap 2.
    const Row rows[] = {{0, 1, 0},  {-3, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4},  {5, 1, 10},
                        {8, 1, 10}, {9, 1, 10}, {50, 1, 10}, {1, 2, 1}, {2, 2, 4}, {3, 2, 4}, {99, 2, 4}};
    for (const Row& row : rows) {
        Pic p = a;
        DoorMix(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, row.gap, row.kind);
        const Pic e = expect(a, s, [&](int x, int y) {
            const int i = row.kind == 1 ? x : y, D = row.kind == 1 ? w : h;
            // Worked case: panel 4 with D 9 takes columns 0..3 and 6..9, leaving columns 4 and 5
            // from the first picture.
            const bool in = i < row.panel || i > D - row.panel;
            return From{in ? 1 : 0, x, y};
        });
        EXPECT_EQ(p, e) << row.gap << " kind " << row.kind;
    }
    Pic p = a;
    // Kind 3 is neither columns nor rows and must leave the picture unchanged.
    DoorMix(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, 4, 3);
    EXPECT_EQ(p, a);
}

TEST(DoorMix, PanelsTileWithTheCentreBandOfTheSqueeze) {
    // the centre squeeze: the frame fitted into the band g .. W - g, then the source's panels of g each side;
    // with g = nearest(j / n * W / 2) nothing of the old picture may be left between band and panels
    for (int w : {9, 10}) {
        const int h = 2;
        const Pic frame(w, h, 200, 150, 100), source(w, h, 7, 8, 9);
        // g runs while 2g <= w + 1: up to 4 for w 9 and 5 for w 10, where the band's edges meet.
        for (int g = 0; 2 * g <= w + 1; ++g) {
            // The starting value 1 is produced by neither the frame (200) nor the source (7), so
            // any sample left untouched between band and panels fails the check.
            Pic s(w, h, 1, 2, 3);  // the planes before the mix
            StretchOverlay(s.r(), s.g(), s.b(), frame.r(), frame.g(), frame.b(), w, h, w - g, h, g, 0, 5);
            DoorMix(s.r(), s.g(), s.b(), source.r(), source.g(), source.b(), w, h, g, 1);
            for (int x = 0; x <= w; ++x) {
                // g 0 fits the frame over the whole picture; otherwise the band is columns g..w -
                // g and is empty once g reaches w - g.
                const bool band = g == 0 || (x >= g && x <= w - g && g < w - g);
                EXPECT_EQ(s.at(0, x, 0), band ? 200 : 7) << "W " << w << " g " << g << " x " << x;
            }
        }
    }
}

TEST(BlindMix, LevelRangeAndSlats) {
    const int w = 23, h = 59;  // 60 rows: slats of 5 rows; 24 columns: slats of 2
    const Pic a(w, h, 1, 2, 3), s = Pic::patterned(w, h);
    for (int kind : {1, 2}) {
        Pic p = a;
        BlindMix(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, 0, kind);
        EXPECT_EQ(p, a);
        BlindMix(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, 255, kind);
        EXPECT_EQ(p, s);
        // Tracks the count of second-picture samples from the previous level, which must never
        // drop as the level rises.
        size_t last = 0;
        for (int level = 0; level <= 255; level += 15) {
            Pic q = a;
            BlindMix(q.r(), q.g(), q.b(), s.r(), s.g(), s.b(), w, h, level, kind);
            size_t shown = 0;
            for (size_t i = 0; i < q.R.size(); ++i) {
                const bool fromS = q.R[i] == s.R[i] && q.G[i] == s.G[i] && q.B[i] == s.B[i];
                // Every sample must be wholly one picture or the other, in all three planes.
                ASSERT_TRUE(fromS || (q.R[i] == 1 && q.G[i] == 2 && q.B[i] == 3));
                // Samples where the patterned picture happens to equal 1, 2, 3 are left out, since
                // they cannot show which picture they came from.
                shown += fromS && !(s.R[i] == 1 && s.G[i] == 2 && s.B[i] == 3);
            }
            EXPECT_GE(shown, last) << level;
            last = shown;
        }
    }
    Pic p = a;
    // 102 is two fifths of 255, so two rows of each five-row slat take the second picture.
    BlindMix(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, 102, 1);  // 2 of every 5 rows
    EXPECT_EQ(p, expect(a, s, [](int x, int y) { return From{(y % 5) < 2 ? 1 : 0, x, y}; }));
    p = a;
    BlindMix(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, 100, 2);  // 1 of every 2 columns
    EXPECT_EQ(p, expect(a, s, [](int x, int y) { return From{(x % 2) < 1 ? 1 : 0, x, y}; }));
}

// ---- stripes ----

using StripeFn = void (*)(uint8_t*, uint8_t*, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, int32_t,
                          int32_t, int32_t, int32_t, int32_t);

// StripeMix's position is the second picture's share, while the push and slide variants count the
// first picture's share: both ends are checked, including sizes larger than the picture.
TEST(Stripes, EndStates) {
    const int w = 10, h = 7;
    const Pic A = Pic::patterned(w, h, 3), Bp = Pic::patterned(w, h, 150);
    for (int orientation : {1, 2})
        for (int size : {1, 2, 4, 30}) {
            // The position runs to W when stripes are bands of rows moving along x, and to H when
            // they are bands of columns moving along y.
            const int full = orientation == 1 ? w : h;
            Pic p = A;
            StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, size, 0, orientation);
            EXPECT_EQ(p, A);
            StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, size, full, orientation);
            EXPECT_EQ(p, Bp);
            for (StripeFn fn : {PushStripeMix, SlideStripeMix}) {
                p = A;
                fn(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, size, 0, orientation);
                EXPECT_EQ(p, Bp);
                p = A;
                fn(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, size, full, orientation);
                EXPECT_EQ(p, A);
            }
        }
}

TEST(Stripes, OneStepHorizontal) {
    // Horizontal: rows with even stripe index take the second picture from column 0, those with
    // odd index from column W.
    const int w = 3, h = 3;  // size 4, stripes of 2 rows: rows 0, 1 even (from the left), rows 2, 3 odd (from the right)
    const Pic A = Pic::patterned(w, h, 3), Bp = Pic::patterned(w, h, 150);
    Pic p = A;
    StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 4, 1, 1);
    EXPECT_EQ(p, expect(A, Bp, [](int x, int y) { return From{(y < 2 ? x == 0 : x == 3) ? 1 : 0, x, y}; }));
    p = A;
    PushStripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 4, 1, 1);
    EXPECT_EQ(p, expect(A, Bp, [](int x, int y) {
        // Push moves the second picture one column, and the single column it leaves shows the
        // first picture's far end (column 3), not its own column 0.
        if (y < 2) return x == 0 ? From{0, 3, y} : From{1, x - 1, y};
        return x == 3 ? From{0, 0, y} : From{1, x + 1, y};
    }));
    p = A;
    SlideStripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 4, 1, 1);
    EXPECT_EQ(p, expect(A, Bp, [](int x, int y) {
        // Slide leaves the second picture in place and only hides one column with the first
        // picture's opposite end.
        if (y < 2) return x == 0 ? From{0, 3, y} : From{1, x, y};
        return x == 3 ? From{0, 0, y} : From{1, x, y};
    }));
}

TEST(Stripes, OneStepVertical) {
    // Vertical mirrors the horizontal case: stripe columns 0 and 1 take the second picture from
    // row 0, columns 2 and 3 from row H.
    const int w = 3, h = 2;  // size 4, stripes of 2 columns: 0, 1 even (from the top), 2, 3 odd (from the bottom)
    const Pic A = Pic::patterned(w, h, 3), Bp = Pic::patterned(w, h, 150);
    Pic p = A;
    StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 4, 1, 2);
    EXPECT_EQ(p, expect(A, Bp, [](int x, int y) { return From{(x < 2 ? y == 0 : y == 2) ? 1 : 0, x, y}; }));
    p = A;
    PushStripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 4, 1, 2);
    EXPECT_EQ(p, expect(A, Bp, [](int x, int y) {
        if (x < 2) return y == 0 ? From{0, x, 2} : From{1, x, y - 1};
        return y == 2 ? From{0, x, 0} : From{1, x, y + 1};
    }));
    p = A;
    SlideStripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 4, 1, 2);
    EXPECT_EQ(p, expect(A, Bp, [](int x, int y) {
        if (x < 2) return y == 0 ? From{0, x, 2} : From{1, x, y};
        return y == 2 ? From{0, x, 0} : From{1, x, y};
    }));
}

TEST(Stripes, SizeIsTwiceTheThicknessTheUserEntered) {
    // the dialog shows half the size it passes: 2 ("1 pixel") gives stripes of one row, alternating sides;
    // an odd size rounds the thickness down, never below one sample
    const int w = 3, h = 5;
    const Pic A = Pic::patterned(w, h, 3), Bp = Pic::patterned(w, h, 150);
    struct Row { int size, thickness; };
    // thickness is size / 2, at least 1: sizes 0, 1, 2 and 3 give single-sample stripes, 6 and 7
    // give stripes of 3.
    for (const Row row : {Row{2, 1}, Row{3, 1}, Row{1, 1}, Row{0, 1}, Row{6, 3}, Row{7, 3}}) {
        // With thickness 3 on H 5, rows 0..2 enter from the left and rows 3..5 from the right.
        const auto fromLeft = [&](int i) { return (i / row.thickness) % 2 == 0; };
        Pic p = A;
        StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, row.size, 1, 1);
        EXPECT_EQ(p, expect(A, Bp, [&](int x, int y) { return From{(fromLeft(y) ? x == 0 : x == w) ? 1 : 0, x, y}; }))
            << row.size;
        p = A;
        StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, row.size, 1, 2);
        EXPECT_EQ(p, expect(A, Bp, [&](int x, int y) { return From{(fromLeft(x) ? y == 0 : y == h) ? 1 : 0, x, y}; }))
            << row.size;
    }
}

TEST(Stripes, BShareGrowsWithThePosition) {
    const int w = 30, h = 20;
    // Black against white: the sum of R counts the second picture's samples times 255, and 255 - v
    // counts the first's.
    const Pic A(w, h, 0, 0, 0), Bp(w, h, 255, 255, 255);
    for (int orientation : {1, 2}) {
        const int full = orientation == 1 ? w : h;
        long last = -1;
        for (int pos = 0; pos <= full; ++pos) {
            Pic p = A;
            StripeMix(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 6, pos, orientation);
            long n = 0;
            for (uint8_t v : p.R) n += v;
            // Strictly greater means each single step of position must bring in at least one more
            // sample.
            EXPECT_GT(n, last) << pos;
            last = n;
        }
        last = -1;
        for (int pos = 0; pos <= full; ++pos) {  // A's share grows
            for (StripeFn fn : {PushStripeMix, SlideStripeMix}) {
                Pic p = A;
                fn(p.r(), p.g(), p.b(), Bp.r(), Bp.g(), Bp.b(), w, h, 6, pos, orientation);
                long n = 0;
                for (uint8_t v : p.R) n += 255 - v;
                EXPECT_GT(n, last) << pos;
                // last is updated only after SlideStripeMix, so PushStripeMix at each position
                // must also beat SlideStripeMix at the position before.
                if (fn == SlideStripeMix) last = n;
            }
        }
    }
}

// ---- StretchOverlay and SqueezeOverlay ----

TEST(StretchOverlay, EdgeModes) {
    const Pic a(W, H, 1, 2, 3), s = Pic::patterned(W, H, 60);
    struct Row { int mode, rw, rh; Pic result; };
    // Modes 1 and 3 show the second picture whole at a full region and nothing at an empty one;
    // modes 2 and 4 run the opposite way; modes 0 and 7 change nothing.
    const Row rows[] = {{1, 0, H, a}, {1, W, H, s}, {2, W, H, a}, {2, 0, H, s}, {3, W, 0, a}, {3, W, H, s},
                        {4, W, H, a}, {4, W, 0, s}, {0, W, H, a}, {7, W, H, a}};
    for (const Row& row : rows) {
        Pic p = a;
        StretchOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), W, H, row.rw, row.rh, 0, 0, row.mode);
        EXPECT_EQ(p, row.result) << row.mode << " " << row.rw << " " << row.rh;
    }
}

TEST(StretchOverlay, RegionTakesTheWholePictureResampled) {
    // 4 samples in a row squeezed into 2: pairs averaged
    Pic a(3, 0, 9, 9, 9);
    Plane src = plane({0, 100, 200, 250});
    Pic s = Pic::of(3, 0, src, src, src);
    Pic p = a;
    // Mode 1 with width 2 squeezes the four samples into columns 0 and 1: (0 + 100) / 2 = 50 and
    // (200 + 250) / 2 = 225.
    StretchOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), 3, 0, 2, 0, 0, 0, 1);
    EXPECT_EQ(p.R, plane({50, 225, 9, 9}));
    p = a;
    // Mode 2 puts the same two averages at the far end, columns 2 and 3.
    StretchOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), 3, 0, 2, 0, 0, 0, 2);
    EXPECT_EQ(p.R, plane({9, 9, 50, 225}));
    Pic col = Pic::of(0, 3, src, src, src), c = Pic(0, 3, 9, 9, 9);
    StretchOverlay(c.r(), c.g(), c.b(), col.r(), col.g(), col.b(), 0, 3, 0, 1, 0, 0, 3);
    EXPECT_EQ(c.R, plane({138, 9, 9, 9}));  // the mean 137.5 of the column in one sample
    c = Pic(0, 3, 9, 9, 9);
    // By area: 0 x 3/4 + 100 x 1/4 = 25, 100 / 2 + 200 / 2 = 150, 200 x 1/4 + 250 x 3/4 = 237.5,
    // shown as 238 in rows 1..3.
    StretchOverlay(c.r(), c.g(), c.b(), col.r(), col.g(), col.b(), 0, 3, 0, 1, 0, 0, 4);
    EXPECT_EQ(c.R, plane({9, 25, 150, 238}));  // 4 samples into 3 by area: 3/4 + 1/4, 1/2 + 1/2, 1/4 + 3/4
}

TEST(StretchOverlay, CentreBands) {
    const int w = 9, h = 4;
    const Pic a(w, h, 1, 2, 3), s(w, h, 200, 150, 100);
    // mode 5 (W - x, H, x, 0): columns x .. W - x; x = 0 the whole picture; equal or crossed edges nothing
    for (int x : {0, 1, 3, 4, 5, 7}) {
        Pic p = a;
        StretchOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, w - x, h, x, 0, 5);
        // For x 4 the band is columns 4 and 5; for x 5 its edges cross (5..4) and nothing is
        // written.
        EXPECT_EQ(p, expect(a, s, [&](int i, int y) { return From{(i >= x && i <= w - x) ? 1 : 0, i, y}; })) << x;
    }
    for (int y : {0, 1, 2, 3}) {  // H = 4: y = 2 equal edges, 3 crossed
        Pic p = a;
        StretchOverlay(p.r(), p.g(), p.b(), s.r(), s.g(), s.b(), w, h, w, h - y, 0, y, 6);
        // Unlike mode 5's loop, equal edges (y 2 on H 4, band 2..2) must also write nothing, hence
        // the y < h - y term.
        EXPECT_EQ(p, expect(a, s, [&](int i, int j) { return From{(y == 0 || (j >= y && j <= h - y && y < h - y)) ? 1 : 0, i, j}; })) << y;
    }
    // W = 10, x = 5: equal edges, an empty band
    Pic a10(10, h, 1, 2, 3), s10(10, h, 200, 150, 100);
    // W 10 with x 5 gives equal edges 5..5, which must leave the picture unchanged.
    StretchOverlay(a10.r(), a10.g(), a10.b(), s10.r(), s10.g(), s10.b(), 10, h, 5, h, 5, 0, 5);
    EXPECT_EQ(a10, Pic(10, h, 1, 2, 3));
}

TEST(SqueezeOverlay, PartsAndEnds) {
    const Pic a = Pic::patterned(W, H, 10), b = Pic::patterned(W, H, 200);
    Pic out(W, H, 7, 7, 7);
    // Mode 1 places a squeezed into a part of the given width and b into the rest: width 0 gives
    // all of b, width W all of a.
    SqueezeOverlay(out.r(), out.g(), out.b(), a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), W, H, 0, H, 0, 0, 1);
    EXPECT_EQ(out, b);
    SqueezeOverlay(out.r(), out.g(), out.b(), a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), W, H, W, H, 0, 0, 1);
    EXPECT_EQ(out, a);
    SqueezeOverlay(out.r(), out.g(), out.b(), a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), W, H, W, 0, 0, 0, 2);
    EXPECT_EQ(out, b);
    SqueezeOverlay(out.r(), out.g(), out.b(), a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), W, H, W, H, 0, 0, 2);
    EXPECT_EQ(out, a);
    // a row 0, 100, 200, 250 and b row 10, 20, 30, 40: part 2 of 4 samples
    Plane ra = plane({0, 100, 200, 250}), rb = plane({10, 20, 30, 40});
    Pic pa = Pic::of(3, 0, ra, ra, ra), pb = Pic::of(3, 0, rb, rb, rb), o(3, 0);
    SqueezeOverlay(o.r(), o.g(), o.b(), pa.r(), pa.g(), pa.b(), pb.r(), pb.g(), pb.b(), 3, 0, 2, 0, 0, 0, 1);
    // a's row squeezed into 2 samples gives 50, 225; b's fills the other two: (10 + 20) / 2 = 15
    // and (30 + 40) / 2 = 35.
    EXPECT_EQ(o.R, plane({50, 225, 15, 35}));
    Pic q = o;
    SqueezeOverlay(q.r(), q.g(), q.b(), pa.r(), pa.g(), pa.b(), pb.r(), pb.g(), pb.b(), 3, 0, 2, 0, 0, 0, 3);
    // Mode 3 must not write, so q keeps the bytes copied from o.
    EXPECT_EQ(q, o);  // another mode: nothing
    // the same columns top to bottom: part 2 of 4 rows in mode 2
    Pic ca = Pic::of(0, 3, ra, ra, ra), cb = Pic::of(0, 3, rb, rb, rb), c(0, 3);
    SqueezeOverlay(c.r(), c.g(), c.b(), ca.r(), ca.g(), ca.b(), cb.r(), cb.g(), cb.b(), 0, 3, 0, 2, 0, 0, 2);
    EXPECT_EQ(c.R, plane({50, 225, 15, 35}));
    // All three planes were built from the same rows, so B must match R.
    EXPECT_EQ(c.B, c.R);
}

// Across the columns the squeeze reads each row before it writes it: a destination that is also a source, its own
// or another plane's, gives the bytes of a separate destination. Wide rows, with parts from a few columns (strong
// reductions) to nearly all, reach every layout of the horizontal pass.
TEST(SqueezeOverlay, InPlaceAcrossTheColumnsEqualsASeparateDestination) {
    for (auto [w, h] : {std::pair{1919, 2}, std::pair{300, 5}, std::pair{37, 3}}) {
        const Pic a = Pic::of(w, h, hashed(w, h, 1), hashed(w, h, 2), hashed(w, h, 3));
        const Pic b = Pic::of(w, h, hashed(w, h, 4), hashed(w, h, 5), hashed(w, h, 6));
        // Parts from 0 to w cover strong reductions, near-copies and both ends, where one picture
        // vanishes.
        for (int part : {0, 1, 7, w / 9, w / 3, w / 2, w - w / 7, w - 1, w}) {
            auto squeeze = [&](Pic& out, const Pic& x, const Pic& y) {
                SqueezeOverlay(out.r(), out.g(), out.b(), x.r(), x.g(), x.b(), y.r(), y.g(), y.b(), w, h, part, h, 0, 0, 1);
            };
            Pic want(w, h);
            squeeze(want, a, b);
            Pic intoA = a, intoB = b;
            // Each aliasing case must give the same bytes as the separate destination built from
            // unchanged sources.
            squeeze(intoA, intoA, b);
            squeeze(intoB, a, intoB);
            ASSERT_EQ(intoA, want) << w << " part " << part << " into a";
            ASSERT_EQ(intoB, want) << w << " part " << part << " into b";
            Pic both = a, wantBoth(w, h);
            squeeze(wantBoth, a, a);
            squeeze(both, both, both);
            ASSERT_EQ(both, wantBoth) << w << " part " << part << " a and b the destination";
            // R written from the first triple's G and G from its R: each plane the source of the other
            Pic crossed = a, wantCrossed(w, h);
            SqueezeOverlay(wantCrossed.r(), wantCrossed.g(), wantCrossed.b(), a.g(), a.r(), a.b(), b.r(), b.g(), b.b(),
                           w, h, part, h, 0, 0, 1);
            SqueezeOverlay(crossed.r(), crossed.g(), crossed.b(), crossed.g(), crossed.r(), crossed.b(), b.r(), b.g(),
                           b.b(), w, h, part, h, 0, 0, 1);
            // Written from the first triple's G and read back into G from its R, so each row must
            // be read in full before either plane is written.
            ASSERT_EQ(crossed, wantCrossed) << w << " part " << part << " crossed";
        }
    }
}

// Both ends of every geometric procedure on pictures of two and three samples a side, where an end that is
// one sample short would show.
TEST(Geometry, EndStatesOnTinyPictures) {
    // Sizes of 1 and 2 give planes of two and three samples a side.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
        const Pic a = Pic::patterned(w, h, 5), b = Pic::patterned(w, h, 131);
        const auto run = [&](auto fn) {
            Pic p = a;
            fn(p);
            return p;
        };
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        for (int code = 1; code <= 4; ++code) {
            const int D = code <= 2 ? w : h;
            for (int offset : {0, D}) {
                // Only the two ends are tried: offset 0 and the full travel D.
                const bool moved = offset == D;
                EXPECT_EQ(run([&](Pic& p) { SlideOverlay(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, offset, code); }),
                          moved ? a : b) << at << " slide " << code << " " << offset;
                Plane A = pattern(w, h, 9), M(bytes(w, h), 0);
                EXPECT_EQ(run([&](Pic& p) { ASlideOverlay(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), M.data(), A.data(), w, h, offset, code); }),
                          moved ? a : b) << at << " aslide " << code << " " << offset;
                EXPECT_EQ(M, moved ? Plane(bytes(w, h), 0) : A) << at << " aslide mask " << code << " " << offset;
                // Push code 2 keeps the first picture at offset 0; the other codes keep it at the
                // full offset.
                const bool first = code == 2 ? offset == 0 : offset == D;
                EXPECT_EQ(run([&](Pic& p) { PushOverlay(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, offset, code); }),
                          first ? a : b) << at << " push " << code << " " << offset;
            }
        }
        for (int orientation : {1, 2}) {
            const int full = orientation == 1 ? w : h;
            for (int size : {2, 4}) {
                EXPECT_EQ(run([&](Pic& p) { StripeMix(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, size, 0, orientation); }), a) << at;
                EXPECT_EQ(run([&](Pic& p) { StripeMix(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, size, full, orientation); }), b) << at;
                for (StripeFn fn : {PushStripeMix, SlideStripeMix}) {
                    EXPECT_EQ(run([&](Pic& p) { fn(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, size, 0, orientation); }), b) << at;
                    EXPECT_EQ(run([&](Pic& p) { fn(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, size, full, orientation); }), a) << at;
                }
            }
        }
        const Pic c(w, h, 9, 9, 9);
        const auto squeeze = [&](int pw, int ph, int mode) {
            Pic p = c;
            SqueezeOverlay(p.r(), p.g(), p.b(), a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), w, h, pw, ph, 0, 0, mode);
            return p;
        };
        // Squeeze ends: mode 1 at width 0 and mode 2 at height 0 give b; the full width or height
        // gives a.
        EXPECT_EQ(squeeze(0, h, 1), b) << at;
        EXPECT_EQ(squeeze(w, h, 1), a) << at;
        EXPECT_EQ(squeeze(w, 0, 2), b) << at;
        EXPECT_EQ(squeeze(w, h, 2), a) << at;
        struct Stretch { int rw, rh, x, y, mode; bool whole; };
        // The same end states as in EdgeModes, plus modes 5 and 6 at offsets 0, which must cover
        // the whole picture.
        for (const Stretch st : {Stretch{0, h, 0, 0, 1, false}, Stretch{w, h, 0, 0, 1, true}, Stretch{w, h, 0, 0, 2, false},
                                 Stretch{0, h, 0, 0, 2, true}, Stretch{w, 0, 0, 0, 3, false}, Stretch{w, h, 0, 0, 3, true},
                                 Stretch{w, h, 0, 0, 4, false}, Stretch{w, 0, 0, 0, 4, true}, Stretch{w, h, 0, 0, 5, true},
                                 Stretch{w, h, 0, 0, 6, true}}) {
            EXPECT_EQ(run([&](Pic& p) { StretchOverlay(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, st.rw, st.rh, st.x, st.y, st.mode); }),
                      st.whole ? b : a) << at << " stretch mode " << st.mode;
        }
        for (int kind : {1, 2}) {
            // Half rounded up matches the DoorMix table: D 9 gives 5 and D 3 gives 2; here D 1 and
            // D 2 both give 1.
            const int half = ((kind == 1 ? w : h) + 1) / 2;  // half the picture, rounded up: the panels meet
            EXPECT_EQ(run([&](Pic& p) { DoorMix(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, 0, kind); }), a) << at;
            EXPECT_EQ(run([&](Pic& p) { DoorMix(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, half, kind); }), b) << at;
            EXPECT_EQ(run([&](Pic& p) { BlindMix(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, 0, kind); }), a) << at;
            EXPECT_EQ(run([&](Pic& p) { BlindMix(p.r(), p.g(), p.b(), b.r(), b.g(), b.b(), w, h, 255, kind); }), b) << at;
        }
    }
}

}  // namespace
