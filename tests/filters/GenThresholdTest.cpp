// The animated threshold: the level of every frame read from the kernel binding, the two-level grey frames it
// leaves, and the host calls of a run.
#include "filters/FilterTestKit.h"
#include "filters/GenThreshold.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <gtest/gtest.h>

using namespace lv;

class GenThresholdTest : public lvtest::TransitionTest {
protected:
    GenThresholdTest() : TransitionTest(2, 1, {0, 0, 0}) {}
};

TEST_F(GenThresholdTest, LevelsClimbEvenlyOverTheRange) {
    const std::vector<std::vector<int64_t>> cases = {
        {0, 128, 255},  // 127.5 to the even 128
        {0, 64, 128, 191, 255},
        {0, 42, 85, 128, 170, 212, 255},  // 42.5 and 212.5 to the even neighbours
        {0, 28, 57, 85, 113, 142, 170, 198, 227, 255},
    };
    for (const auto& levels : cases) {
        const int32_t frames = static_cast<int32_t>(levels.size());
        animation(frames + 3);
        lvtest::KernelSpy spy;
        spy.watch<kern::LumvaneGreyCut>();
        GenerateThreshold(RunSnapshot::forRange(2, frames + 1));
        EXPECT_EQ(spy.scalars("LumvaneGreyCut", 0), levels) << frames;
    }
}

// Each frame becomes its grey cut at its level, written as all three planes: green and blue are lost.
TEST_F(GenThresholdTest, FramesBecomeTwoLevelGrey) {
    // Greys 60 (pure red 200), 128 and 255 in the first row; the second row white.
    RgbPlanes picture = lvtest::solid(W, H, 255, 255, 255);
    const int greys[] = {200, 128, 255};
    for (int x = 0; x < 3; ++x) picture.R.at(x, 0) = static_cast<uint8_t>(greys[x]);
    picture.G.at(0, 0) = picture.B.at(0, 0) = 0;
    picture.G.at(1, 0) = picture.B.at(1, 0) = 128;
    const std::vector<RgbPlanes> frames(3, picture);
    host->model().newBuffer(W, H);
    host->model().load(picture, frames);
    GenerateThreshold(RunSnapshot::forRange(0, 2));
    const ColorPlane expected[] = {
        lvtest::plane(W, H, {255, 255, 255, 255, 255, 255}),  // level 0: all 255
        lvtest::plane(W, H, {0, 255, 255, 255, 255, 255}),    // level 128
        lvtest::plane(W, H, {0, 0, 255, 255, 255, 255}),      // level 255
    };
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(frame(f).R, expected[f]) << f;
        EXPECT_EQ(frame(f).G, expected[f]) << f;
        EXPECT_EQ(frame(f).B, expected[f]) << f;
    }
}

TEST_F(GenThresholdTest, HostCallsOfARun) {
    animation(5);
    host->setRecording(true);
    GenerateThreshold(RunSnapshot::forRange(1, 3));
    QStringList frames;
    for (int f = 1; f <= 3; ++f)
        frames << QStringLiteral("Quo_GotoFrame(%1)").arg(f) << "Quo_SetRbuffer"
               << "Quo_SetGbuffer"
               << "Quo_SetBbuffer";
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)"} + frames +
                              QStringList{"Quo_SetProgress(0)", "Quo_RestorePointer", "Quo_Unlock"}));
    EXPECT_EQ(host->model().currentFrame(), 3);
}
