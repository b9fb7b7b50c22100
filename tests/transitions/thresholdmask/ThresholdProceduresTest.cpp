// The six threshold-mask transitions against the host. The picture is one row of 256 pixels whose alpha
// value is its x, so the pixels a frame shows of each picture tell the level it was made at: every frame
// is a run of one picture from x = 0 followed by a run of the other.
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/thresholdmask/ThresholdMask.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lv;
using lvtest::solid;

namespace {

bool pixelIs(const RgbPlanes& f, int x, const RgbPlanes& p) {
    return f.R.at(x, 0) == p.R.at(x, 0) && f.G.at(x, 0) == p.G.at(x, 0) && f.B.at(x, 0) == p.B.at(x, 0);
}

// How many pixels from x = 0 show `first`; every later one must show `rest`.
int prefixOf(const RgbPlanes& f, const RgbPlanes& first, const RgbPlanes& rest) {
    int k = 0;
    while (k <= f.W() && pixelIs(f, k, first)) ++k;
    for (int x = k; x <= f.W(); ++x) EXPECT_TRUE(pixelIs(f, x, rest)) << "pixel " << x;
    return k;
}

}  // namespace

class ThresholdProceduresTest : public lvtest::TransitionTest {
protected:
    ThresholdProceduresTest() : TransitionTest(255, 0, {250, 250, 250}) {}
    void animation(int frames) {
        TransitionTest::animation(frames);
        host->model().setAlpha(alpha());
        host->setPrimaryColor(0x332211);
    }
    static ColorPlane alpha() {
        ColorPlane a(255, 0);
        for (int x = 0; x <= 255; ++x) a.px[static_cast<size_t>(x)] = static_cast<uint8_t>(x);
        return a;
    }
    RgbPlanes colour() const { return solid(W, H, 0x11, 0x22, 0x33); }
    void expectSourcesKept() const {
        EXPECT_EQ(host->model().alpha(), alpha()) << "the alpha plane is only read";
        EXPECT_EQ(host->model().swap(quorvelle::Channel::G), swap().G) << "the swap buffer is only read";
    }
};

// To shows the source where the inverted alpha reaches the level, so the lowest alpha first; From gives the
// frame back where the alpha is below the level. Both ends are mixed like the rest: To already changes the
// first frame, From leaves the highest alpha on the source at the last.
TEST_F(ThresholdProceduresTest, PlainRunsMoveTheThresholdOverTheRangeAndEndOnItsFirstFrame) {
    struct Case {
        PlainProcedure run;
        bool to, colour;
        std::vector<int> levels;  // frames 1 .. 5
    };
    const Case cases[] = {
        {Threshold2Swap, true, false, {255, 191, 128, 64, 0}},
        {Threshold2Color, true, true, {255, 191, 128, 64, 0}},
        {ThresholdFromSwap, false, false, {0, 64, 128, 191, 255}},
        {ThresholdFromColor, false, true, {0, 64, 128, 191, 255}},
    };
    for (const Case& c : cases) {
        animation(7);
        host->model().gotoFrame(6);
        const RgbPlanes source = c.colour ? colour() : swap();
        c.run(PlainCall(1, 5, c.colour ? kPrimaryColor : kSwap));
        for (int i = 1; i <= 5; ++i) {
            const int level = c.levels[static_cast<size_t>(i - 1)];
            if (c.to) EXPECT_EQ(prefixOf(frame(i), source, own(i)), 256 - level) << "To frame " << i;
            else EXPECT_EQ(prefixOf(frame(i), own(i), source), level) << "From frame " << i;
        }
        EXPECT_EQ(frame(0), own(0));
        EXPECT_EQ(frame(6), own(6));
        EXPECT_EQ(host->model().currentFrame(), 1);
        expectSourcesKept();
    }
}

TEST_F(ThresholdProceduresTest, APlainRunLocksReportsNoProgressAndClearsTheBarOnItsFirstFrame) {
    animation(6);
    host->setRecording(true);
    ThresholdFromSwap(PlainCall(2, 4, kSwap));
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    for (int i = 2; i <= 4; ++i)
        expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << "Quo_SetRbuffer" << "Quo_SetGbuffer"
                 << "Quo_SetBbuffer";
    expected << "Quo_GotoFrame(2)" << "Quo_SetProgress(0)" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

// One alpha plane read at the start serves every frame, not inverted: the stored frame shows first where the
// alpha is lowest, and the animation's last frame becomes its stored frame whole.
TEST_F(ThresholdProceduresTest, Threshold2StoredMixesUpToTheLastFrameAndAppendsTheRest) {
    struct Case {
        int32_t start;
        int F;
        std::vector<int> levels;  // frames start .. T - 2
    };
    const Case cases[] = {
        {6, 4, {0, 85, 170}},
        {0, 30, {0, 28, 57, 85, 113, 142, 170, 198, 227}},
    };
    for (const Case& c : cases) {
        animation(10);
        lvtest::writeSlot(tempDir.path(), 1, c.F, W, H);
        host->setRecording(true);
        host->clearCalls();
        Threshold2Stored(StoredCall{c.start, 1});
        ASSERT_EQ(host->model().totalFrames(), c.start + c.F);
        for (int i = 0; i < c.start; ++i) EXPECT_EQ(frame(i), own(i));
        for (size_t j = 0; j < c.levels.size(); ++j) {
            const int i = c.start + static_cast<int>(j);
            EXPECT_EQ(prefixOf(frame(i), stored(static_cast<int>(j)), own(i)), c.levels[j]) << "frame " << i;
        }
        for (int i = 9; i < c.start + c.F; ++i) EXPECT_EQ(frame(i), stored(i - c.start)) << "frame " << i;
        EXPECT_EQ(host->model().currentFrame(), c.start + c.F - 1);
        const QStringList& calls = host->calls();
        EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
        expectSourcesKept();
    }
}

// The alpha plane is read once the head is inserted, and inverted: the frames come back first where the alpha
// is highest; the first mixed frame is the stored one whole, the last the animation's own.
TEST_F(ThresholdProceduresTest, ThresholdFromStoredInsertsTheHeadAndBringsTheFramesBack) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 2, 30, W, H);
    host->setRecording(true);
    ThresholdFromStored(StoredCall{3, 2});
    ASSERT_EQ(host->model().totalFrames(), 36);
    for (int i = 0; i <= 25; ++i) EXPECT_EQ(frame(i), stored(i)) << "frame " << i;
    const int levels[] = {0, 85, 170};
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(prefixOf(frame(26 + j), stored(26 + j), own(j)), 256 - levels[j]) << "frame " << 26 + j;
    for (int i = 29; i < 36; ++i) EXPECT_EQ(frame(i), own(i - 26)) << "frame " << i;
    EXPECT_EQ(host->model().currentFrame(), 29);
    const QStringList& calls = host->calls();
    EXPECT_EQ(calls.mid(0, 6), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_GotoFrame(0)",
                                            "Quo_InsertFrame(0)", "Quo_GotoFrame(0)"}));
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
    expectSourcesKept();
}

// The dialog's stored lists are the only guard in the original; a frame outside them (an end at or past the
// slot's frame count would insert a negative number of frames) is refused before anything changes.
TEST_F(ThresholdProceduresTest, AStoredRangeOutsideTheBoundsIsRefused) {
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           Threshold2Stored, ThresholdFromStored, [this] { animation(10); });
}
