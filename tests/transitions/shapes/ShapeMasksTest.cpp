// The diamond, iris and X masks on small planes worked out by hand, the stored walks' own diamond, and the
// levels of the four plain variants and of the stored steps.
#include "support/Planes.h"
#include "transitions/common/ShapeLevels.h"
#include "transitions/shapes/ShapeMasks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace lv;
using lvtest::plane;

namespace {

using Builder = ColorPlane (*)(int32_t, int32_t);

struct MaskCase {
    const char* what;
    Builder build;
    int32_t W, H;
    ColorPlane expected;
};

std::vector<int> row(const ColorPlane& M, int32_t y) {
    std::vector<int> out;
    for (int32_t x = 0; x <= M.W; ++x) out.push_back(M.at(x, y));
    return out;
}

}  // namespace

TEST(ShapeMasks, SmallPlanesWorkedOutByHand) {
    const MaskCase cases[] = {
        // 5 x 5, centre (2, 2), the diamond's loop to K = J = 3. Diamond (1, 0): 127 + nearest(63.5) = 191,
        // (0, 1): nearest(63.5 + 127) = 190. Iris (1, 1): nearest(sqrt(0.25) x 255) = 128.
        // X (1, 0): nearest(63.75 x 2) = 128; (2, 0): 255 exactly.
        {"diamond 4 x 4", Build_Diamond_Mask, 4, 4,
         plane(4, 4, {254, 191, 127, 191, 254,  //
                      190, 128, 64,  128, 190,  //
                      127, 64,  0,   64,  127,  //
                      190, 128, 64,  128, 190,  //
                      254, 191, 127, 191, 254})},
        {"iris 4 x 4", Build_Iris_Mask, 4, 4,
         plane(4, 4, {255, 180, 0, 180, 255,  //
                      180, 128, 0, 128, 180,  //
                      0,   0,   0, 0,   0,    //
                      180, 128, 0, 128, 180,  //
                      255, 180, 0, 180, 255})},
        {"X 4 x 4", Build_X_Mask, 4, 4,
         plane(4, 4, {0,   128, 255, 128, 0,    //
                      128, 0,   128, 0,   128,  //
                      255, 128, 0,   128, 255,  //
                      128, 0,   128, 0,   128,  //
                      0,   128, 255, 128, 0})},
        // 6 x 5, centre (2, 2): the last column's ratio is 1.5. Row 0 there: sqrt(1 x 1.5) x 255 = 312 does
        // not fit a byte and holds 255; (5, 1): sqrt(0.5 x 1.5) x 255 = 220.8; (5, 2): 0.
        {"iris 5 x 4", Build_Iris_Mask, 5, 4,
         plane(5, 4, {255, 180, 0, 180, 255, 255,  //
                      180, 128, 0, 128, 180, 221,  //
                      0,   0,   0, 0,   0,   0,    //
                      180, 128, 0, 128, 180, 221,  //
                      255, 180, 0, 180, 255, 255})},
        // One pixel wide or high: the ratio over a centre or size of 0 counts as 0, and the diamond's loop
        // stays on the plane. Diamond 2 x 5 (cx = 0, cy = 2, J = 3): the vertical part alone.
        {"diamond 1 x 4", Build_Diamond_Mask, 1, 4, plane(1, 4, {127, 127, 64, 64, 0, 0, 64, 64, 127, 127})},
        {"iris 1 x 4", Build_Iris_Mask, 1, 4, ColorPlane(1, 4, 0)},
        // X 1 x 5 (W = 0): the horizontal term is 0; (0, 0): |0 - (2 - 4) / 4 x 255| x 2 = 255.
        {"X 0 x 4", Build_X_Mask, 0, 4, plane(0, 4, {255, 128, 0, 128, 255})},
        {"diamond 4 x 0", Build_Diamond_Mask, 4, 0, plane(4, 0, {127, 64, 0, 64, 127})},
        {"diamond 0 x 0", Build_Diamond_Mask, 0, 0, ColorPlane(0, 0, 0)},
        {"iris 0 x 1", Build_Iris_Mask, 0, 1, ColorPlane(0, 1, 0)},
        {"X 0 x 0", Build_X_Mask, 0, 0, ColorPlane(0, 0, 0)},
    };
    for (const MaskCase& c : cases) EXPECT_EQ(c.build(c.W, c.H), c.expected) << c.what;
}

TEST(ShapeMasks, OddSizesPutTheCentreOnTheEvenSide) {
    // W = 7, H = 3: centre (4, 2). X row 0 at j = 3: |(4 - k) / 7 x 255 + 85| x 2 for k = 7, 6, 5, 4, 4, ...
    EXPECT_EQ(row(Build_X_Mask(7, 3), 0), (std::vector<int>{49, 24, 97, 170, 170, 97, 24, 49}));
    // The diamond's loop ends at K = 4, so columns 3 and 4 both take k = 4: 0 in rows 1 and 2.
    const ColorPlane diamond = Build_Diamond_Mask(7, 3);
    for (int32_t y = 0; y <= 3; ++y) EXPECT_EQ(diamond.at(3, y), diamond.at(4, y)) << y;
    EXPECT_EQ(diamond.at(3, 1), 0);
    EXPECT_EQ(diamond.at(4, 2), 0);
}

TEST(ShapeMasks, MirroredCellsAgree) {
    // The X at every size, the diamond and the iris where W and H are even.
    const struct {
        const char* what;
        Builder build;
        int32_t W, H;
    } cases[] = {
        {"X 7 x 3", Build_X_Mask, 7, 3},     {"X 10 x 5", Build_X_Mask, 10, 5},
        {"X 9 x 13", Build_X_Mask, 9, 13},    {"diamond 10 x 6", Build_Diamond_Mask, 10, 6},
        {"diamond 8 x 12", Build_Diamond_Mask, 8, 12}, {"iris 10 x 6", Build_Iris_Mask, 10, 6},
    };
    for (const auto& c : cases) {
        const ColorPlane M = c.build(c.W, c.H);
        for (int32_t y = 0; y <= c.H; ++y)
            for (int32_t x = 0; x <= c.W; ++x) {
                const int v = M.at(x, y);
                ASSERT_TRUE(v == M.at(c.W - x, y) && v == M.at(x, c.H - y) && v == M.at(c.W - x, c.H - y))
                    << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(ShapeMasks, EveryIrisCellIsItsRoundedRoot) {
    // Widths that end in every remainder of four cells, odd and even heights (a centre row and rows mirrored
    // about it, or a centre before the middle), against each cell worked out on its own.
    const struct {
        int32_t W, H;
    } sizes[] = {{8, 3}, {9, 13}, {10, 4}, {33, 21}, {2, 7}, {6, 5}, {19, 0}, {0, 9}};
    for (const auto& s : sizes) {
        const ColorPlane M = Build_Iris_Mask(s.W, s.H);
        const int32_t cx = static_cast<int32_t>(std::nearbyint(s.W / 2.0));
        const int32_t cy = static_cast<int32_t>(std::nearbyint(s.H / 2.0));
        for (int32_t y = 0; y <= s.H; ++y)
            for (int32_t x = 0; x <= s.W; ++x) {
                const double down = cy == 0 ? 0.0 : std::abs(y - cy) / static_cast<double>(cy);
                const double across = cx == 0 ? 0.0 : std::abs(x - cx) / static_cast<double>(cx);
                const double v = std::min(std::nearbyint(std::sqrt(down * across) * 255), 255.0);
                ASSERT_EQ(M.at(x, y), v) << s.W << " x " << s.H << " at " << x << ", " << y;
            }
    }
}

TEST(ShapeMasks, TheStoredDiamondOnTheExactHalves) {
    const struct {
        const char* what;
        int32_t W, H;
        bool inverted;
        ColorPlane expected;
    } cases[] = {
        // 5 x 5: (1, 0) is nearest(63.5 + 127) = 190 where the plain diamond rounds the parts apart (191);
        // inverted nearest(64.5) = 64 and nearest(191.5) = 192, the centre 255 and the corners 1.
        {"4 x 4", 4, 4, false,
         plane(4, 4, {254, 190, 127, 190, 254,  //
                      190, 127, 64,  127, 190,  //
                      127, 64,  0,   64,  127,  //
                      190, 127, 64,  127, 190,  //
                      254, 190, 127, 190, 254})},
        {"4 x 4 inverted", 4, 4, true,
         plane(4, 4, {1,   64,  128, 64,  1,    //
                      64,  128, 192, 128, 64,   //
                      128, 192, 255, 192, 128,  //
                      64,  128, 192, 128, 64,   //
                      1,   64,  128, 64,  1})},
        // 4 x 3, centre (1.5, 1): x = 1 and x = 2 lie half a pixel from it, 42.33 each.
        {"3 x 2", 3, 2, false, plane(3, 2, {254, 169, 169, 254, 127, 42, 42, 127, 254, 169, 169, 254})},
        // One pixel wide or high: the term over a half of 0 counts as 0.
        {"0 x 4", 0, 4, false, plane(0, 4, {127, 64, 0, 64, 127})},
        {"2 x 0 inverted", 2, 0, true, plane(2, 0, {128, 255, 128})},
        {"0 x 0", 0, 0, false, ColorPlane(0, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(Build_Stored_Diamond_Mask(c.W, c.H, c.inverted), c.expected) << c.what;
}

TEST(ShapeLevels, QuotientFirstRoundedLast) {
    using shapes::Variant;
    const struct {
        Variant v;
        int32_t start, end;
        std::vector<int> levels;  // frames start, start + 1, ...
    } cases[] = {
        {Variant::OpenTo, 5, 7, {0, 128, 255}},
        {Variant::OpenFrom, 5, 7, {0, 128, 255}},
        {Variant::CloseTo, 5, 7, {255, 128, 0}},
        {Variant::CloseFrom, 5, 7, {255, 128}},
        {Variant::OpenTo, 0, 4, {0, 64, 128, 191, 255}},
        {Variant::OpenFrom, 0, 4, {0, 64, 128, 191, 255}},
        {Variant::CloseTo, 0, 4, {255, 191, 128, 64, 0}},
        // 255 - 127.5 = 127.5 gives 128 at start + 2: the difference is taken before the rounding.
        {Variant::CloseFrom, 0, 4, {255, 191, 128, 64}},
        // One frame: the quotient counts as 0.
        {Variant::OpenTo, 3, 3, {0}},
        {Variant::CloseFrom, 3, 3, {255}},
    };
    for (const auto& c : cases) {
        std::vector<int> levels;
        for (int32_t i = c.start; i < c.start + static_cast<int32_t>(c.levels.size()); ++i)
            levels.push_back(shapes::level(c.v, i, c.start, c.end));
        EXPECT_EQ(levels, c.levels) << static_cast<int>(c.v) << " over " << c.start << ".." << c.end;
    }
}

TEST(ShapeLevels, StoredStepsQuotientFirstRoundedLast) {
    using shapes::StoredLevel;
    const struct {
        StoredLevel kind;
        int32_t n;
        std::vector<int> levels;  // j = 0 .. n
    } cases[] = {
        {StoredLevel::Rising, 2, {0, 128, 255}},
        {StoredLevel::Rising, 3, {0, 85, 170, 255}},
        {StoredLevel::Falling, 2, {255, 128, 0}},
        {StoredLevel::Falling, 3, {255, 170, 85, 0}},
        {StoredLevel::FallingFrom255, 2, {255, 128, 0}},  // 255 - 127.5 before the rounding
        {StoredLevel::FallingFrom255, 4, {255, 191, 128, 64, 0}},
        {StoredLevel::Rising, 0, {0}},
    };
    for (const auto& c : cases) {
        std::vector<int> levels;
        for (int32_t j = 0; j <= c.n; ++j) levels.push_back(shapes::storedLevel(c.kind, j, c.n));
        EXPECT_EQ(levels, c.levels) << static_cast<int>(c.kind) << " of " << c.n;
    }
}
