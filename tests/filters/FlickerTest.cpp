// The flicker: its blend rounded as the double formula rounds, its weights through the alpha plane, the colour
// of each frame, the column and row it leaves, and where a run ends.
#include "filters/Flicker.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <cmath>
#include <vector>
#include <gtest/gtest.h>

using namespace lv;

TEST(FlickerBlend, TheIntegerFormRoundsAsTheDoubleFormula) {
    for (int w = 0; w <= 100; ++w)
        for (int k = 0; k < 256; ++k)
            for (int v = 0; v < 256; ++v) {
                const double exact = std::nearbyint((k * w + (100 - w) * v) / 100.0);
                ASSERT_EQ(flickerBlend(static_cast<uint8_t>(k), w, static_cast<uint8_t>(v)), exact)
                    << k << " " << w << " " << v;
            }
}

TEST(FlickerBlend, HalvesGoToTheEvenNeighbour) {
    const struct {
        int k, s, v, out;
    } cases[] = {{255, 10, 0, 26}, {0, 10, 255, 230}, {0, 10, 5, 4}, {255, 90, 0, 230}};
    for (const auto& c : cases)
        EXPECT_EQ(flickerBlend(static_cast<uint8_t>(c.k), c.s, static_cast<uint8_t>(c.v)), c.out) << c.k << " " << c.v;
}

// The rows sixteen bytes at a time and their tails: every colour byte, weight and value as flickerBlend.
TEST(FlickerBlend, RowsBlendByteForByte) {
    std::vector<uint8_t> values, weights;
    for (int w = 0; w <= 100; ++w)
        for (int v = 0; v < 256; ++v) {
            values.push_back(static_cast<uint8_t>(v));
            weights.push_back(static_cast<uint8_t>(w));
        }
    for (int extra = 0; extra < 5; ++extra) {  // a tail after the last sixteen
        values.push_back(static_cast<uint8_t>(250 + extra));
        weights.push_back(static_cast<uint8_t>(49 + extra));
    }
    const int32_t n = static_cast<int32_t>(values.size());
    for (int k = 0; k < 256; ++k) {
        const auto colour = static_cast<uint8_t>(k);
        std::vector<uint8_t> row = values;
        flickerRowWeighted(row.data(), weights.data(), n, colour);
        for (size_t i = 0; i < row.size(); ++i)
            ASSERT_EQ(row[i], flickerBlend(colour, weights[i], values[i])) << k << " " << i;
        for (int w = 0; w <= 100; ++w) {
            row.assign(values.begin(), values.begin() + 256 + 7);
            flickerRow(row.data(), 256 + 7, colour, w);
            for (size_t i = 0; i < row.size(); ++i)
                ASSERT_EQ(row[i], flickerBlend(colour, w, values[i])) << k << " " << w << " " << i;
        }
    }
}

TEST(FlickerBlend, AlphaScalesTheStrength) {
    EXPECT_EQ(flickerWeight(255, 90), 90);
    EXPECT_EQ(flickerWeight(128, 90), 45);
    EXPECT_EQ(flickerWeight(1, 90), 0);
    EXPECT_EQ(flickerWeight(0, 90), 0);
}

class FlickerTest : public lvtest::TransitionTest {
protected:
    FlickerTest() : TransitionTest(3, 1, {0, 0, 0}) {}

    // Six black frames; primary (255, 128, 0), secondary (0, 0, 255).
    void blackFrames() {
        host->model().newBuffer(W, H);
        host->model().load(lvtest::solid(W, H, 0, 0, 0), std::vector<RgbPlanes>(6, lvtest::solid(W, H, 0, 0, 0)));
        host->setPrimaryColor(0x0080FF);
        host->setSecondaryColor(0xFF0000);
        host->model().gotoFrame(5);
    }
    static RunSnapshot strength(int32_t first, int32_t last, int s) {
        RunSnapshot r = RunSnapshot::forRange(first, last);
        r.values["Slider1"] = s;
        return r;
    }
    // A black frame whose pixels inside x < W, y < H hold the colour.
    RgbPlanes inside(int r, int g, int b) const {
        RgbPlanes p = lvtest::solid(W, H, 0, 0, 0);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                p.R.at(x, y) = static_cast<uint8_t>(r);
                p.G.at(x, y) = static_cast<uint8_t>(g);
                p.B.at(x, y) = static_cast<uint8_t>(b);
            }
        return p;
    }
};

// Pairs of frames counted from frame 0 take the primary and the secondary colour in turn; column W and row H
// keep their values; the run ends on frame 0.
TEST_F(FlickerTest, ColoursByTheFramesOwnNumber) {
    blackFrames();
    Flicker(strength(1, 4, 90));
    const RgbPlanes black = lvtest::solid(W, H, 0, 0, 0);
    const RgbPlanes primary = inside(230, 115, 0), secondary = inside(0, 0, 230);  // 229.5 and 115.2 rounded
    const RgbPlanes expected[] = {black, primary, secondary, secondary, primary, black};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(frame(f), expected[f]) << f;
    EXPECT_EQ(host->model().currentFrame(), 0);
}

TEST_F(FlickerTest, ThroughTheAlphaPlane) {
    blackFrames();
    host->model().setAlpha(lvtest::plane(W, H, {255, 128, 1, 0, 255, 255, 255, 255}));
    FlickerAlpha(strength(0, 2, 90));
    // Weights 90, 45 and 0 toward red 255 in the first row; the last column and the row below left alone.
    const ColorPlane red = lvtest::plane(W, H, {230, 115, 0, 0, 0, 0, 0, 0});
    for (int f = 0; f < 2; ++f) EXPECT_EQ(frame(f).R, red) << f;
    EXPECT_EQ(frame(2).B, lvtest::plane(W, H, {230, 115, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(frame(3), lvtest::solid(W, H, 0, 0, 0));
    EXPECT_EQ(host->model().currentFrame(), 0);
}
