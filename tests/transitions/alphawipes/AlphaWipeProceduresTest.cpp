// The sixteen alpha wipes on a 50 x 11 picture (W = 49, H = 10) whose swap buffer is grey 200: the box of
// every frame, the alpha plane's say over it, sources, progress, and the stored runs' frames.
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/WipeRegions.h"
#include "transitions/alphawipes/AlphaWipes.h"

#include <gtest/gtest.h>

using namespace lv;
using lv::wipes::Box;
using lvtest::kNoBox;
using lvtest::regionIs;
using lvtest::solid;

namespace {

constexpr int32_t kW = 49, kH = 10;

Box columns(int32_t x1, int32_t x2) { return {x1, 0, x2, kH}; }
Box rows(int32_t y1, int32_t y2) { return {0, y1, kW, y2}; }

}  // namespace

class AlphaWipeProceduresTest : public lvtest::TransitionTest {
protected:
    AlphaWipeProceduresTest() : TransitionTest(kW, kH, {200, 200, 200}) {}

    // An animation whose one alpha plane holds v everywhere.
    void animationWithAlpha(int frames, int v) {
        animation(frames);
        host->model().setAlpha(ColorPlane(W, H, static_cast<uint8_t>(v)));
    }
    bool swapUntouched() const {
        for (auto c : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B})
            if (!(host->model().swap(c) == ColorPlane(W, H, 200))) return false;
        return true;
    }
};

struct PlainCase {
    const char* name;
    PlainProcedure proc;
    bool to;
    int32_t last;               // the range is 0 .. last
    std::vector<Box> boxes;     // per frame: where the source shows (To) or the frame stays (From)
};

TEST_F(AlphaWipeProceduresTest, WhereTheAlphaIsFullEveryMemberBoxesItsRectangle) {
    // W = 49 over 0..2: 24.5 rounds to 24. H = 10 over 0..4: 2.5 to 2, 7.5 to 8.
    const PlainCase cases[] = {
        {LV_PROCEDURE_CASE(AWipe2RightTo), true, 2, {columns(0, 0), columns(0, 24), columns(0, 49)}},
        {LV_PROCEDURE_CASE(AWipe2RightFrom), false, 2, {columns(0, 0), columns(0, 24), columns(0, 49)}},
        {LV_PROCEDURE_CASE(AWipe2LeftTo), true, 2, {kNoBox, columns(24, 49), columns(0, 49)}},
        {LV_PROCEDURE_CASE(AWipe2LeftFrom), false, 2, {columns(49, 49), columns(24, 49), columns(0, 49)}},
        {LV_PROCEDURE_CASE(AWipe2BottomTo), true, 4, {kNoBox, rows(0, 2), rows(0, 5), rows(0, 8), rows(0, 10)}},
        {LV_PROCEDURE_CASE(AWipe2BottomFrom), false, 4, {rows(0, 0), rows(0, 2), rows(0, 5), rows(0, 8), rows(0, 10)}},
        {LV_PROCEDURE_CASE(AWipe2TopTo), true, 4, {rows(10, 10), rows(8, 10), rows(5, 10), rows(2, 10), rows(0, 10)}},
        {LV_PROCEDURE_CASE(AWipe2TopFrom), false, 4,
         {rows(10, 10), rows(8, 10), rows(5, 10), rows(2, 10), rows(0, 10)}},
    };
    for (const PlainCase& c : cases) {
        animationWithAlpha(c.last + 2, 255);
        c.proc(PlainCall(0, c.last, kSwap));
        for (int i = 0; i <= c.last; ++i) {
            const Box b = c.boxes[static_cast<size_t>(i)];
            if (c.to) EXPECT_TRUE(regionIs(frame(i), b, swap(), own(i))) << c.name << " frame " << i;
            else EXPECT_TRUE(regionIs(frame(i), b, own(i), swap())) << c.name << " frame " << i;
        }
        EXPECT_EQ(frame(c.last + 1), own(c.last + 1)) << c.name;
        EXPECT_TRUE(swapUntouched()) << c.name;
    }
}

TEST_F(AlphaWipeProceduresTest, WhereTheAlphaIsZeroNoFrameChanges) {
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    for (PlainProcedure p : {AWipe2RightTo, AWipe2LeftTo, AWipe2BottomTo, AWipe2TopTo, AWipe2RightFrom, AWipe2LeftFrom,
                             AWipe2BottomFrom, AWipe2TopFrom}) {
        animationWithAlpha(4, 0);
        p(PlainCall(0, 3, kSwap));
        EXPECT_TRUE(unchanged(4));
    }
    for (StoredProcedure p : {AWipe2RightToStored, AWipe2TopToStored, AWipe2LeftFromStored, AWipe2BottomFromStored}) {
        animationWithAlpha(4, 0);
        p({p == AWipe2RightToStored || p == AWipe2TopToStored ? 0 : 3, 0});
        EXPECT_TRUE(unchanged(4));
    }
}

TEST_F(AlphaWipeProceduresTest, EveryFrameMasksTheSourceAsItWasMade) {
    // Alpha 128 (127 once inverted): the source 200 mixed with frame i (10i + 1, + 2, + 3) as
    // (200 x 128 + v x 127) / 255, rounded. Carried from frame to frame, frame 1 would mix 101 with 11.
    const RgbPlanes masked[] = {solid(W, H, 101, 101, 102), solid(W, H, 106, 106, 107), solid(W, H, 111, 111, 112)};
    animationWithAlpha(4, 128);
    AWipe2RightTo(PlainCall(0, 2, kSwap));
    EXPECT_TRUE(regionIs(frame(0), columns(0, 0), masked[0], own(0)));
    EXPECT_TRUE(regionIs(frame(1), columns(0, 24), masked[1], own(1)));
    EXPECT_EQ(frame(2), masked[2]) << "the last frame is the masked source, not the pure one";

    animationWithAlpha(4, 128);
    host->setPrimaryColor(200 + 200 * 256 + 200 * 65536);
    AWipe2LeftFrom(PlainCall(0, 2, kPrimaryColor));
    EXPECT_TRUE(regionIs(frame(0), columns(49, 49), own(0), masked[0]));
    EXPECT_TRUE(regionIs(frame(1), columns(24, 49), own(1), masked[1]));
    EXPECT_EQ(frame(2), own(2));
    EXPECT_TRUE(swapUntouched());
}

TEST_F(AlphaWipeProceduresTest, FilterSourcesAndThePrimaryColour) {
    animationWithAlpha(4, 255);
    AWipe2TopTo(PlainCall(1, 3, kNegative));
    EXPECT_TRUE(regionIs(frame(1), rows(10, 10), solid(W, H, 244, 243, 242), own(1)));
    EXPECT_EQ(frame(3), solid(W, H, 224, 223, 222));

    animationWithAlpha(4, 255);
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    AWipe2BottomFrom(PlainCall(0, 2, kPrimaryColor));
    EXPECT_TRUE(regionIs(frame(1), rows(0, 5), own(1), solid(W, H, 30, 20, 10)));

    animationWithAlpha(4, 255);  // a text of no source walks the range and writes it back unchanged
    AWipe2RightFrom(PlainCall(0, 2, "swap"));
    EXPECT_TRUE(unchanged(4));
}

struct ProgressCase {
    PlainProcedure proc;
    int32_t firstVisited;
};

TEST_F(AlphaWipeProceduresTest, HostCallsOfAPlainRunAndItsProgressOnTheWholeAnimation) {
    // 60 frames, the range 2..5: progress i / 59 x 100.
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    for (const ProgressCase& c : {ProgressCase{AWipe2RightTo, 2}, ProgressCase{AWipe2LeftTo, 3}}) {
        animationWithAlpha(60, 255);
        host->setRecording(true);
        host->clearCalls();
        c.proc(PlainCall{2, 5, kSwap});
        QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
        for (int i = c.firstVisited; i <= 5; ++i)
            expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set
                     << "quo_status(" + QString::number(i / 59.0 * 100, 'g', 15) + ")";
        expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
        EXPECT_EQ(host->calls(), expected);
        EXPECT_EQ(frame(5), swap());
    }
}

struct StoredCase {
    const char* name;
    StoredProcedure proc;
    bool to;
    Box first, half;  // the boxes of the first mixed frame and of the frame half way
};

TEST_F(AlphaWipeProceduresTest, StoredMembersMaskAndBoxEveryMixedFrameTheFirstIncluded) {
    // To: T = 6, s = 1, F = 5: frames 1..5 with stored 0..4, nothing appended. From: T = 6, e = 4, F = 5:
    // frames 0..4 with stored 0..4, nothing inserted. Half way is step 2 of 4: 24.5 rounds to 24.
    const StoredCase cases[] = {
        {LV_PROCEDURE_CASE(AWipe2RightToStored), true, columns(0, 0), columns(0, 24)},
        {LV_PROCEDURE_CASE(AWipe2LeftToStored), true, columns(49, 49), columns(24, 49)},
        {LV_PROCEDURE_CASE(AWipe2BottomToStored), true, rows(0, 0), rows(0, 5)},
        {LV_PROCEDURE_CASE(AWipe2TopToStored), true, rows(10, 10), rows(5, 10)},
        {LV_PROCEDURE_CASE(AWipe2RightFromStored), false, columns(0, 0), columns(0, 24)},
        {LV_PROCEDURE_CASE(AWipe2LeftFromStored), false, columns(49, 49), columns(24, 49)},
        {LV_PROCEDURE_CASE(AWipe2BottomFromStored), false, rows(0, 0), rows(0, 5)},
        {LV_PROCEDURE_CASE(AWipe2TopFromStored), false, rows(10, 10), rows(5, 10)},
    };
    lvtest::writeSlot(tempDir.path(), 2, 5, W, H);
    for (const StoredCase& c : cases) {
        animationWithAlpha(6, 255);
        c.proc({c.to ? 1 : 4, 2});
        ASSERT_EQ(host->model().totalFrames(), 6) << c.name;
        if (c.to) {
            EXPECT_EQ(frame(0), own(0)) << c.name;
            EXPECT_TRUE(regionIs(frame(1), c.first, stored(0), own(1))) << c.name;
            EXPECT_TRUE(regionIs(frame(3), c.half, stored(2), own(3))) << c.name;
            EXPECT_EQ(frame(5), stored(4)) << c.name;
        } else {
            EXPECT_TRUE(regionIs(frame(0), c.first, own(0), stored(0))) << c.name;
            EXPECT_TRUE(regionIs(frame(2), c.half, own(2), stored(2))) << c.name;
            EXPECT_EQ(frame(4), own(4)) << c.name;
            EXPECT_EQ(frame(5), own(5)) << c.name;
        }
        EXPECT_EQ(host->model().currentFrame(), c.to ? 5 : 4) << c.name << ": the host left on the last frame";
    }
}

TEST_F(AlphaWipeProceduresTest, StoredFramesLeftOverAreAddedUnmasked) {
    // Alpha 0, so mixed frames keep their pictures. To: T = 6, s = 1, F = 8: stored 5..7 appended byte for byte.
    auto patternedFrame = [this](int k) {
        RgbPlanes p;
        p.R = lvtest::pattern(W, H, k);
        p.G = lvtest::pattern(W, H, k + 1);
        p.B = lvtest::pattern(W, H, k + 2);
        return p;
    };
    lvtest::writeSlot(tempDir.path(), 0, 8, W, H, patternedFrame);
    animationWithAlpha(6, 0);
    AWipe2LeftToStored({1, 0});
    ASSERT_EQ(host->model().totalFrames(), 9);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(frame(i), own(i)) << i;
    for (int i = 6; i <= 8; ++i) EXPECT_EQ(frame(i), patternedFrame(i - 1)) << i;
    EXPECT_EQ(host->model().currentFrame(), 8);

    // From: T = 4, e = 2, F = 10 of another size: seven stored frames resampled at the head, the inserts naming
    // frame 7 before it exists; the animation's frames follow.
    lvtest::writeSlot(tempDir.path(), 1, 10, 20, 4);
    animationWithAlpha(4, 0);
    AWipe2TopFromStored({2, 1});
    ASSERT_EQ(host->model().totalFrames(), 11);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(frame(i), own(i - 7)) << i;
    EXPECT_EQ(host->model().currentFrame(), 9);
}

TEST_F(AlphaWipeProceduresTest, StoredRangesOutsideTheDialogsBoundsAreRefusedBeforeTheLock) {
    // T = 10, an 8-frame slot: To 2 .. 6, From 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 6, true}, {true, 7, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           AWipe2RightToStored, AWipe2LeftFromStored, [this] { animationWithAlpha(10, 255); });
}
