// TV snow: the strength label, one kernel call per frame with the slider's strength and fresh noise each time,
// and the alpha plane limiting the noise.
#include "filters/TVSnow.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <gtest/gtest.h>

using namespace lv;

class TVSnowTest : public lvtest::TransitionTest {
protected:
    TVSnowTest() : TransitionTest(7, 7, {0, 0, 0}) {}
};

TEST_F(TVSnowTest, TheLabelFollowsTheSlider) {
    animation(3);
    frmTVSnow d;
    EXPECT_EQ(d.Label2->text(), " 10% Strength");
    EXPECT_EQ(d.Slider1->minimum(), 10);
    EXPECT_EQ(d.Slider1->maximum(), 100);
    EXPECT_EQ(d.Slider1->singleStep(), 5);
    EXPECT_EQ(d.Slider1->pageStep(), 10);
    d.Slider1->setValue(55);
    EXPECT_EQ(d.Label2->text(), " 55% Strength");
}

TEST_F(TVSnowTest, EveryFrameGetsItsOwnNoise) {
    animation(5);
    lvtest::KernelSpy spy;
    spy.watch<kern::WhiteNoise>();
    GenerateStatic(RunSnapshot::forRange(1, 3), {.strength = 100});
    EXPECT_EQ(spy.scalars("WhiteNoise", 0), (std::vector<int64_t>{100, 100, 100}));
    EXPECT_EQ(spy.perFrame("WhiteNoise"), (std::map<int32_t, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_FALSE(frame(1) == frame(2));
    EXPECT_FALSE(frame(2) == frame(3));
    EXPECT_FALSE(frame(1) == frame(3));
    EXPECT_EQ(frame(0), own(0));
    EXPECT_EQ(frame(4), own(4));
    EXPECT_EQ(host->model().currentFrame(), 3);
}

// Where the alpha plane is 0 the frames keep their pixels; the run ends on frame 0.
TEST_F(TVSnowTest, TheAlphaPlaneLimitsTheNoise) {
    animation(4);
    ColorPlane A(W, H, 255);
    for (int32_t x = 0; x <= W; ++x) A.at(x, 0) = 0;
    host->model().setAlpha(A);
    host->model().gotoFrame(2);
    lvtest::KernelSpy spy;
    spy.watch<kern::WhiteNoiseAlpha>();
    GenerateStaticAlpha(RunSnapshot::forRange(1, 3), {.strength = 100});
    EXPECT_EQ(spy.scalars("WhiteNoiseAlpha", 0), (std::vector<int64_t>{100, 100, 100}));
    for (int f = 1; f <= 3; ++f)
        for (int c = 0; c < 3; ++c)
            for (int32_t x = 0; x <= W; ++x) EXPECT_EQ(frame(f)[c].at(x, 0), own(f)[c].at(x, 0)) << f;
    EXPECT_FALSE(frame(1) == own(1));
    EXPECT_EQ(host->model().currentFrame(), 0);
}
