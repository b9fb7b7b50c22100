// The flicker: its weights through the alpha plane, the colour of each frame, the column and row it leaves, and
// where a run ends (the blend's bytes on every instruction set: tests/lumvane/FlickerPassTest.cpp).
#include "filters/Flicker.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <cmath>
#include <vector>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// The blend of a value v with a colour byte k at w percent, rounded as the flicker rounds it.
int blend(int k, int w, int v) { return static_cast<int>(std::nearbyint((k * w + (100 - w) * v) / 100.0)); }

}  // namespace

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
    Flicker(RunSnapshot::forRange(1, 4), {.strength = 90});
    const RgbPlanes black = lvtest::solid(W, H, 0, 0, 0);
    const RgbPlanes primary = inside(230, 115, 0), secondary = inside(0, 0, 230);  // 229.5 and 115.2 rounded
    const RgbPlanes expected[] = {black, primary, secondary, secondary, primary, black};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(frame(f), expected[f]) << f;
    EXPECT_EQ(host->model().currentFrame(), 0);
}

TEST_F(FlickerTest, ThroughTheAlphaPlane) {
    blackFrames();
    host->model().setAlpha(lvtest::plane(W, H, {255, 128, 1, 0, 255, 255, 255, 255}));
    FlickerAlpha(RunSnapshot::forRange(0, 2), {.strength = 90});
    // Weights 90, 45 and 0 toward red 255 in the first row; the last column and the row below left alone.
    const ColorPlane red = lvtest::plane(W, H, {230, 115, 0, 0, 0, 0, 0, 0});
    for (int f = 0; f < 2; ++f) EXPECT_EQ(frame(f).R, red) << f;
    EXPECT_EQ(frame(2).B, lvtest::plane(W, H, {230, 115, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(frame(3), lvtest::solid(W, H, 0, 0, 0));
    EXPECT_EQ(host->model().currentFrame(), 0);
}

// Frames of their own values (frame i all 10 i): each comes out of its own bytes, the column and row outside
// included, whether the blend goes by the strength or through a full alpha plane (weight = strength).
TEST_F(FlickerTest, EachFrameFromItsOwnBytes) {
    using Run = void (*)(const RunSnapshot&, const StrengthSettings&);
    for (Run run : {Run{Flicker}, Run{FlickerAlpha}}) {
        host->model().newBuffer(W, H);
        std::vector<RgbPlanes> frames;
        for (int f = 0; f < 6; ++f) frames.push_back(lvtest::solid(W, H, 10 * f, 10 * f, 10 * f));
        host->model().load(lvtest::solid(W, H, 0, 0, 0), frames);
        host->model().setAlpha(lvtest::solid(W, H, 255, 255, 255).R);
        host->setPrimaryColor(0x0080FF);
        host->setSecondaryColor(0xFF0000);
        run(RunSnapshot::forRange(0, 5), {.strength = 50});
        for (int f = 0; f < 6; ++f) {
            const int v = 10 * f;
            const bool primary = f % 4 < 2;
            auto tint = [&](int k) { return blend(k, 50, v); };
            RgbPlanes expected = primary ? inside(tint(255), tint(128), tint(0)) : inside(tint(0), tint(0), tint(255));
            for (int c = 0; c < 3; ++c) {
                for (int32_t y = 0; y <= H; ++y) expected[c].at(W, y) = static_cast<uint8_t>(v);
                for (int32_t x = 0; x <= W; ++x) expected[c].at(x, H) = static_cast<uint8_t>(v);
            }
            EXPECT_EQ(frame(f), expected) << f;
        }
    }
}
