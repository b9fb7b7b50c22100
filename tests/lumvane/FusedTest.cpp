// The library's fused passes: each gives the bytes of the procedures it stands for, called in turn.
#include "Pic.h"
#include "lumvane/Fused.h"

#include <algorithm>
#include <string>

using namespace kt;

namespace {

// A mask whose runs of 64 bytes are 0, 255 or mixed in turn, so that a pass meets vectors that take nothing,
// vectors that take everything and vectors that take some, and tails of each.
Plane runsMask(int W, int H) {
    const Plane mixed = hashed(W, H, 9);
    Plane m(mixed.size());
    for (size_t i = 0; i < m.size(); ++i) m[i] = (i / 64) % 3 == 0 ? 0 : ((i / 64) % 3 == 1 ? 255 : mixed[i]);
    return m;
}

TEST(TakeAtLeast, TakesWhereTheMaskReachesTheLevel) {
    const Plane M = plane({0, 99, 100, 255});
    struct Case {
        int level;
        Plane want;
    } cases[] = {{100, plane({10, 11, 202, 203})}, {1, plane({10, 201, 202, 203})}, {0, plane({200, 201, 202, 203})},
                 {-5, plane({200, 201, 202, 203})}, {256, plane({10, 11, 12, 13})}, {255, plane({10, 11, 12, 203})}};
    for (const Case& c : cases) {
        Pic a = Pic::of(3, 0, plane({10, 11, 12, 13}), plane({10, 11, 12, 13}), plane({10, 11, 12, 13}));
        const Plane in = plane({200, 201, 202, 203});
        const Pic b = Pic::of(3, 0, in, in, in);
        LumvaneTakeAtLeast(a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), M.data(), c.level, 3, 0);
        EXPECT_EQ(a.R, c.want) << c.level;
        EXPECT_EQ(a.B, c.want) << c.level;
    }
}

TEST(TakeAtLeast, IsThresholdThenAlphaMixAndAlphaMixThreshWithThePicturesTraded) {
    // 256 x 200 spans several of the pieces the mask is looked at in, the last one short
    for (auto [W, H] : {std::pair{100, 9}, std::pair{1919, 3}, std::pair{255, 199}}) {
        const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
        const Pic s = Pic::of(W, H, hashed(W, H, 4), hashed(W, H, 5), hashed(W, H, 6));
        for (const Plane& M : {hashed(W, H, 7), runsMask(W, H)})
            for (int level : {1, 77, 128, 255}) {
                Pic want = d0;
                Plane cut = M;
                Threshold(cut.data(), level, W, H);
                AlphaMix(want.r(), want.g(), want.b(), s.r(), s.g(), s.b(), cut.data(), W, H);
                Pic got = d0;
                LumvaneTakeAtLeast(got.r(), got.g(), got.b(), s.r(), s.g(), s.b(), M.data(), level, W, H);
                ASSERT_EQ(got, want) << W << " level " << level;
                // AlphaMixThresh takes the other side: the second picture taking the first below the level
                Pic traded = s;
                AlphaMixThresh(traded.r(), traded.g(), traded.b(), d0.r(), d0.g(), d0.b(), M.data(), level, W, H);
                ASSERT_EQ(traded, want) << W << " level " << level;
            }
    }
}

TEST(MixThenAlphaMix, IsMixBuffersIntoACopyThenAlphaMix) {
    // by hand: v 100, o 200 at level 37 mix to (3700 + 12600) / 100 = 163; through 128: (100 127 + 163 128) / 255
    // = 131.6
    Pic a(2, 0, 100, 100, 100);
    const Pic b(2, 0, 200, 200, 200);
    const Plane A = plane({0, 255, 128});
    LumvaneMixThenAlphaMix(a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), A.data(), 37, 2, 0);
    EXPECT_EQ(a.G, plane({100, 163, 132}));
    for (auto [W, H] : {std::pair{100, 9}, std::pair{1919, 3}}) {
        const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
        const Pic s = Pic::of(W, H, hashed(W, H, 4), hashed(W, H, 5), hashed(W, H, 6));
        const Plane M = runsMask(W, H);
        for (int level : {-3, 0, 1, 37, 99, 100, 140}) {
            Pic mixed = d0, want = d0, got = d0;
            MixBuffers(mixed.r(), mixed.g(), mixed.b(), s.r(), s.g(), s.b(), level, W, H);
            AlphaMix(want.r(), want.g(), want.b(), mixed.r(), mixed.g(), mixed.b(), M.data(), W, H);
            LumvaneMixThenAlphaMix(got.r(), got.g(), got.b(), s.r(), s.g(), s.b(), M.data(), level, W, H);
            ASSERT_EQ(got, want) << W << " level " << level;
        }
    }
}

TEST(AlphaMixBox, MixesInsideTheRectangleAloneWithTheSecondPictureDisplaced) {
    // W 2, H 1: the box x 1..2, y 1..1 mixes; the rest keeps 10
    Pic a(2, 1, 10, 10, 10);
    const Pic b(2, 1, 250, 250, 250);
    const Plane M = plane({255, 255, 255, 255, 0, 51});
    LumvaneAlphaMixBox(a.r(), a.g(), a.b(), b.r(), b.g(), b.b(), M.data(), 2, 1, 1, 1, 2, 1, 0, 0);
    EXPECT_EQ(a.R, plane({10, 10, 10, 10, 10, 58}));  // (10 204 + 250 51) / 255 = 58
    // displaced one column left and one row up: (1, 1) and (2, 1) mix with (0, 0) and (1, 0); (0, 1) lies outside
    Pic c(2, 1, 10, 10, 10);
    const Pic d = Pic::of(2, 1, plane({100, 200, 0, 0, 0, 0}), plane({100, 200, 0, 0, 0, 0}), plane({1, 2, 3, 4, 5, 6}));
    LumvaneAlphaMixBox(c.r(), c.g(), c.b(), d.r(), d.g(), d.b(), M.data(), 2, 1, 0, 0, 2, 1, -1, -1);
    EXPECT_EQ(c.R, plane({10, 10, 10, 10, 100, 200}));
    EXPECT_EQ(c.B, plane({10, 10, 10, 10, 1, 2}));
    // against AlphaMix of the second picture moved by the displacement, inside the rectangle where both lie
    const int W = 300, H = 20;
    const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
    const Pic s = Pic::of(W, H, hashed(W, H, 4), hashed(W, H, 5), hashed(W, H, 6));
    const Plane m = hashed(W, H, 7);
    struct Box {
        int x1, y1, x2, y2, dx, dy;
    } boxes[] = {{0, 0, W, H, 0, 0},       {-5, 3, 140, 99, 0, 0}, {33, 0, 33, H, 0, 0}, {5, 5, 4, 9, 0, 0},
                 {W + 1, 0, W + 9, H, 0, 0}, {0, 0, W, H, 7, 0},     {0, 0, W, H, -70, 3}, {0, 0, W, H, 0, -H - 1}};
    for (const Box& r : boxes) {
        Pic got = d0;
        LumvaneAlphaMixBox(got.r(), got.g(), got.b(), s.r(), s.g(), s.b(), m.data(), W, H, r.x1, r.y1, r.x2, r.y2,
                           r.dx, r.dy);
        // into a third triple: the same bytes everywhere, the first triple untouched
        Pic into(W, H, 7, 7, 7);
        LumvaneAlphaMixBoxInto(into.r(), into.g(), into.b(), d0.r(), d0.g(), d0.b(), s.r(), s.g(), s.b(), m.data(), W,
                               H, r.x1, r.y1, r.x2, r.y2, r.dx, r.dy);
        ASSERT_EQ(into, got) << r.x1 << ".." << r.x2 << " by " << r.dx << "," << r.dy;
        for (int y = 0; y <= H; ++y)
            for (int x = 0; x <= W; ++x) {
                const int sx = x + r.dx, sy = y + r.dy;
                const bool inside = x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2 && sx >= 0 && sx <= W &&
                                    sy >= 0 && sy <= H;
                for (int c = 0; c < 3; ++c) {
                    const int v = d0.at(c, x, y);
                    const int want = inside ? nearest((v * (255 - m[sy * (W + 1) + sx]) +
                                                       s.at(c, sx, sy) * m[sy * (W + 1) + sx]) / 255.0)
                                            : v;
                    ASSERT_EQ(got.at(c, x, y), want) << x << "," << y << " by " << r.dx << "," << r.dy;
                }
            }
    }
}

TEST(ChannelThreshold, ThresholdsStepsByTheGreyAndMixesWithTheUnfilteredPixel) {
    // levels 128, 128 and none; the pixel's sum 350 lies below 3 x 128 - 1, so the grey step halves: R 255 -> 128
    // (127.5 to even), G and B stay 0; mixed fifty-fifty with 200, 100, 50: 164, 50, 25. A white pixel is light: its
    // unticked B steps 0 -> 128 and mixes with 255 to 192 (191.5 to even)
    Pic a = Pic::of(1, 0, plane({200, 255}), plane({100, 255}), plane({50, 255}));
    LumvaneChannelThreshold(a.r(), a.g(), a.b(), 128, 128, 256, 1, 128, 1, 1, 0);
    EXPECT_EQ(a.R, plane({164, 255}));
    EXPECT_EQ(a.G, plane({50, 255}));
    EXPECT_EQ(a.B, plane({25, 192}));
}

TEST(ChannelThreshold, IsThresholdThenGreyThresholdThenTheBlendWithTheUnfilteredPlanes) {
    using Blend = void (*)(uint8_t*, uint8_t*, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, int32_t,
                           int32_t);
    const Blend blends[] = {nullptr,        FiftyMixBuffers, AddBuffers,     DiffBuffers,
                            DarkenBuffers,  LightenBuffers,  MultiplyBuffers};
    struct Levels {
        int r, g, b, grey;
    } levels[] = {{128, 128, 128, 128}, {0, 1, 255, 0}, {256, -4, 300, 256}, {77, 256, 200, 90}};
    for (auto [W, H] : {std::pair{100, 9}, std::pair{1919, 3}, std::pair{62, 0}}) {
        const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
        for (int mixing = 0; mixing < 7; ++mixing)
            for (int grey : {0, 1})
                for (const Levels& l : levels) {
                    Pic want = d0;
                    Threshold(want.r(), l.r, W, H);
                    Threshold(want.g(), l.g, W, H);
                    Threshold(want.b(), l.b, W, H);
                    if (grey) GreyThreshold(want.r(), want.g(), want.b(), d0.r(), d0.g(), d0.b(), l.grey, W, H);
                    if (blends[mixing]) blends[mixing](want.r(), want.g(), want.b(), d0.r(), d0.g(), d0.b(), W, H);
                    Pic got = d0;
                    LumvaneChannelThreshold(got.r(), got.g(), got.b(), l.r, l.g, l.b, grey, l.grey, mixing, W, H);
                    ASSERT_EQ(got, want) << W << " mixing " << mixing << " grey " << grey << " levels " << l.r;
                }
    }
}

TEST(GreyCut, IsGreyScaleThenThresholdOfEachPlane) {
    for (auto [W, H] : {std::pair{100, 9}, std::pair{1919, 3}, std::pair{62, 0}}) {
        const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
        for (int level : {-2, 0, 1, 77, 128, 255, 256, 300}) {
            Pic want = d0;
            GreyScale(want.r(), want.g(), want.b(), W, H);
            for (uint8_t* p : {want.r(), want.g(), want.b()}) Threshold(p, level, W, H);
            Pic got = d0;
            LumvaneGreyCut(got.r(), got.g(), got.b(), level, W, H);
            ASSERT_EQ(got, want) << W << " level " << level;
        }
    }
}

// One blur pass written out plainly: the 3x3 neighbourhood with the edges repeated, the box's mean rounded (the sum
// + 4 over 9) or the tent's (1 2 1) x (1 2 1) sum over 16 rounded, a half to even.
Plane plainBlur(const Plane& p, int W, int H, bool tri) {
    Plane out(p.size());
    auto at = [&](int x, int y) { return p[std::clamp(y, 0, H) * (W + 1) + std::clamp(x, 0, W)]; };
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) sum += at(x + dx, y + dy) * (tri ? (2 - std::abs(dx)) * (2 - std::abs(dy)) : 1);
            out[y * (W + 1) + x] = static_cast<uint8_t>(tri ? nearest(sum / 16.0) : (sum + 4) / 9);
        }
    return out;
}

// Small and odd shapes (one sample, one row, one column), rows of one sample short of the widest vector and of
// several vectors with a part one over, and passes up to more than the picture's rows and columns.
const std::pair<int, int> kBlurShapes[] = {{0, 0}, {6, 0}, {0, 4}, {1, 1}, {8, 2}, {32, 3}, {36, 5}, {33, 70}, {100, 3}};
const int kPasses[] = {0, 1, 2, 3, 7, 40};

TEST(BlurPasses, IsThePlainPassMadeOverAndOver) {
    for (auto [W, H] : kBlurShapes)
        for (int tri : {0, 1})
            for (int passes : kPasses) {
                const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
                Pic want = d0;
                for (Plane* p : {&want.R, &want.G, &want.B})
                    for (int i = 0; i < passes; ++i) *p = plainBlur(*p, W, H, tri);
                Pic got = d0;
                LumvaneBlurPasses(got.r(), got.g(), got.b(), passes, tri, W, H);
                ASSERT_EQ(got, want) << W << "x" << H << " tri " << tri << " passes " << passes;
            }
}

TEST(BlurPasses, ToonAndSketchesAreTheirProceduresInTurn) {
    for (auto [W, H] : kBlurShapes)
        for (int passes : kPasses) {
            const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
            auto blurred = [&](Pic p, bool tri) {
                for (int i = 0; i < passes; ++i)
                    (tri ? TriBlur(p.r(), p.g(), p.b(), W, H)
                         : BoxBlur(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), W, H));
                return p;
            };
            const std::string at = std::to_string(W) + "x" + std::to_string(H) + " passes " + std::to_string(passes);
            for (int boost : {0, 1}) {
                Pic want = blurred(d0, true);
                (boost ? ToonFilter2 : ToonFilter)(want.r(), want.g(), want.b(), d0.r(), d0.g(), d0.b(), W, H);
                Pic got = d0;
                LumvaneToon(got.r(), got.g(), got.b(), passes, boost, W, H);
                ASSERT_EQ(got, want) << "toon " << at << " boost " << boost;
            }
            for (int grey : {0, 1}) {
                Pic before = d0;
                if (grey) GreyScale(before.r(), before.g(), before.b(), W, H);
                Pic negative = before;
                Negative(negative.r(), negative.g(), negative.b(), W, H);
                Pic want = blurred(negative, false);
                AddBuffers(want.r(), want.g(), want.b(), before.r(), before.g(), before.b(), W, H);
                Pic got = d0;
                LumvaneSketchSoft(got.r(), got.g(), got.b(), grey, passes, W, H);
                ASSERT_EQ(got, want) << "soft sketch " << at << " grey " << grey;
            }
            for (int strength : {0, 128, 255}) {
                Pic grey = d0;
                GreyScale(grey.r(), grey.g(), grey.b(), W, H);
                Pic want = grey;
                Negative(want.r(), want.g(), want.b(), W, H);
                want = blurred(want, false);
                SketchHard(want.r(), want.g(), want.b(), grey.r(), grey.g(), grey.b(), W, H, static_cast<uint8_t>(strength));
                Pic got = d0;
                LumvaneSketchHard(got.r(), got.g(), got.b(), passes, static_cast<uint8_t>(strength), W, H);
                ASSERT_EQ(got, want) << "hard sketch " << at << " strength " << strength;
            }
        }
}

}  // namespace
