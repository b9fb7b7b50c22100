// The eight circle procedures: the plain frames cut by a thresholded copy of the mask at each level, their
// sources and which of them start every frame from the swap buffer, the stored steps through the mask itself
// (the From walks on the root radius), where plain and stored differ, and the host calls of a run.
#include "core/StoredAnimation.h"
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/ShapeChecks.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/circles/CircleMask.h"
#include "transitions/circles/Circles.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::cut;
using lvtest::kNoMix;

class CircleProceduresTest : public lvtest::TransitionTest {
protected:
    // 101 x 101: the mask's rings include 127 (r = 36) and 255 (the centre).
    CircleProceduresTest() : TransitionTest(100, 100, {250, 240, 230}) {}

    // The mask of the host's picture, which an animation of the fixture's size must hold.
    ColorPlane mask(CircleRadius kind) {
        HostObject h;
        return Build_Circle_Mask(nullptr, h, kind);
    }
    RgbPlanes solid(int r, int g, int b) const { return lvtest::solid(W, H, r, g, b); }
    // T frames and a slot of F frames in slot 0.
    void withSlot(int T, int F) {
        animation(T);
        lvtest::writeSlot(tempDir.path(), 0, F, W, H);
    }
};

TEST_F(CircleProceduresTest, PlainFramesAreCutAtEachLevel) {
    // Frames 1..3 of 5 with "Swap" (S): t = 255, 128, 0; Open cuts at t, Close at 255 - t = 0, 127, 255.
    animation(5);
    const ColorPlane M = mask(CircleRadius::Sum);
    ASSERT_TRUE(std::ranges::count(M.px, 127) > 0 && std::ranges::count(M.px, 255) > 0);
    const RgbPlanes S = swap();
    const struct {
        const char* name;
        PlainProcedure run;
        bool intoFrame;  // the frame takes the source's pixels (else the source the frame's, written)
        int levels[3];
    } cases[] = {
        {LV_PROCEDURE_CASE(CirclesOpenTo), true, {255, 128, 0}},
        {LV_PROCEDURE_CASE(CirclesOpenFrom), false, {255, 128, 0}},
        {LV_PROCEDURE_CASE(CirclesCloseTo), false, {0, 127, 255}},
        {LV_PROCEDURE_CASE(CirclesCloseFrom), true, {0, 127, 255}},
    };
    for (const auto& c : cases) {
        animation(5);
        c.run(PlainCall(1, 3, kSwap));
        for (int j = 0; j <= 2; ++j) {
            const RgbPlanes F = own(1 + j);
            EXPECT_EQ(frame(1 + j), c.intoFrame ? cut(F, S, M, c.levels[j]) : cut(S, F, M, c.levels[j]))
                << c.name << " frame " << 1 + j;
        }
        EXPECT_EQ(frame(0), own(0)) << c.name;
        EXPECT_EQ(frame(4), own(4)) << c.name;
        EXPECT_EQ(lvtest::swapNow(*host), S) << c.name << ": the swap buffer only read";
    }
    // The ends: CirclesOpenTo's first frame is the frame but at the centre, its last the source whole;
    // CirclesCloseTo's first the frame whole, its last the source but at the centre.
    animation(5);
    CirclesCloseTo(PlainCall(1, 3, kSwap));
    EXPECT_EQ(frame(1), own(1));
    EXPECT_EQ(frame(3).R.at(49, 49), own(3).R.at(49, 49));
    EXPECT_EQ(frame(3).R.at(0, 0), S.R.at(0, 0));
}

TEST_F(CircleProceduresTest, SourcesAndWhichRunsStartEachFrameFromTheSwap) {
    // Over 0..2, frame 1 is cut at 128 (Open) or 127 (Close). With the host renewing its swap buffer (100 + i)
    // and colour (red 60 + i) at every frame: OpenFrom and CloseTo take the swap fetched at frame 1 whatever the
    // text, painted with the colour read before the run (red 7); OpenTo and CloseFrom keep what they made first.
    // A filter source is made from frame 1 itself.
    animation(3);
    const ColorPlane M = mask(CircleRadius::Sum);
    const RgbPlanes S0 = swap(), swap1 = solid(101, 101, 101), red7 = solid(7, 0, 0);
    RgbPlanes negative1 = own(1);
    kern::Negative(negative1.R.data(), negative1.G.data(), negative1.B.data(), W, H);
    RgbPlanes redGreen1 = own(1);
    kern::MixBufferChannels(redGreen1.R.data(), redGreen1.G.data(), redGreen1.B.data(), 0, 4, W, H);
    const struct {
        const char* what;
        PlainProcedure run;
        const char* text;
        RgbPlanes frame1;
    } cases[] = {
        {"OpenTo, Swap", CirclesOpenTo, "Swap", cut(own(1), S0, M, 128)},
        {"OpenTo, Primary Color", CirclesOpenTo, "Primary Color", cut(own(1), red7, M, 128)},
        {"OpenTo, Negative", CirclesOpenTo, "Negative", cut(own(1), negative1, M, 128)},
        {"OpenTo, Red & Green Channels", CirclesOpenTo, "Red & Green Channels", cut(own(1), redGreen1, M, 128)},
        {"OpenTo, swap: no source of its own", CirclesOpenTo, "swap", cut(own(1), S0, M, 128)},
        {"CloseFrom, Swap", CirclesCloseFrom, "Swap", cut(own(1), S0, M, 127)},
        {"OpenFrom, Swap", CirclesOpenFrom, "Swap", cut(swap1, own(1), M, 128)},
        {"OpenFrom, Negative", CirclesOpenFrom, "Negative", cut(negative1, own(1), M, 128)},
        {"CloseTo, swap", CirclesCloseTo, "swap", cut(swap1, own(1), M, 127)},
        {"CloseTo, Primary Color", CirclesCloseTo, "Primary Color", cut(red7, own(1), M, 127)},
    };
    for (const auto& c : cases) {
        animation(3);
        lvtest::runWhileRenewing(*host, c.run, c.text);
        EXPECT_EQ(frame(1), c.frame1) << c.what;
    }
}

TEST_F(CircleProceduresTest, APlainRunNeitherLocksNorReportsAndEndsByRedrawing) {
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    animation(5);
    host->setRecording(true);
    CirclesCloseFrom(PlainCall(1, 3, kGreyScale));
    QStringList expected;
    for (int i = 1; i <= 3; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    EXPECT_EQ(host->calls(), expected << "Quo_Refresh");

    host->clearCalls();
    CirclesOpenTo(PlainCall(3, 1, kSwap));
    EXPECT_EQ(host->calls(), QStringList{"Quo_Refresh"}) << "an end before the start writes no frame";
}

TEST_F(CircleProceduresTest, StoredStepsMixThroughTheMaskTheFromWalksOnTheRootRadius) {
    // 31 x 18: R0 16.92 (sum) and 17 (root) give different masks. Four frames and a slot of four: To from 0
    // and From to 3 mix frame j with stored frame j, n = 3.
    W = 30;
    H = 17;
    withSlot(4, 4);
    const ColorPlane sum = mask(CircleRadius::Sum), root = mask(CircleRadius::Root);
    ASSERT_NE(sum, root);
    const struct {
        const char* name;
        StoredProcedure run;
        bool to;
        const ColorPlane& mask;
        bool intoFrame;
        int levels[4];
        int copyAt;
    } rows[] = {
        {LV_PROCEDURE_CASE(CirclesOpenToStored), true, sum, false, {kNoMix, 170, 85, 0}, 0},
        {LV_PROCEDURE_CASE(CirclesCloseToStored), true, sum, true, {0, 85, 170, kNoMix}, 3},
        {LV_PROCEDURE_CASE(CirclesOpenFromStored), false, root, true, {kNoMix, 170, 85, 0}, 0},
        {LV_PROCEDURE_CASE(CirclesCloseFromStored), false, root, false, {0, 85, 170, kNoMix}, 3},
    };
    for (const auto& r : rows) {
        withSlot(4, 4);
        r.run({r.to ? 0 : 3, 0});
        for (int j = 0; j <= 3; ++j)
            EXPECT_EQ(frame(j), lvtest::storedStep(own(j), stored(j), r.mask, r.intoFrame, r.levels[j], j == r.copyAt))
                << r.name << " step " << j;
    }
}

TEST_F(CircleProceduresTest, StoredAndPlainCloseDifferByOneLevelAtHalves) {
    // Three frames, n = 2: CirclesCloseToStored mixes at 0 and 128 and ends on the stored frame; the plain
    // CirclesCloseTo cuts at 127, so a cell of 127 shows the frame there and the stored frame here.
    withSlot(3, 3);
    const ColorPlane M = mask(CircleRadius::Sum);
    const auto at = std::ranges::find(M.px, 127) - M.px.begin();
    ASSERT_LT(at, std::ssize(M.px));
    CirclesCloseToStored({0, 0});
    EXPECT_EQ(frame(0), own(0));
    EXPECT_EQ(frame(1), lvtest::shaped(own(1), stored(1), M, 128));
    EXPECT_EQ(frame(1).R.px[at], stored(1).R.px[at]);
    EXPECT_EQ(frame(2), stored(2));
    animation(3);
    CirclesCloseTo(PlainCall(0, 2, kSwap));
    EXPECT_EQ(frame(1).R.px[at], own(1).R.px[at]);
}

TEST_F(CircleProceduresTest, AStoredRunDrawsOnTheDialogsSurfaceOnceTheSlotIsRead) {
    PictureBox box;
    box.setInnerSize(QSize(25, 25));
    RunSnapshot snap;
    snap.surface = &box;
    animation(4);
    host->setRecording(true);
    CirclesOpenFromStored({2, 3, snap});
    EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Slot Empty)"});
    EXPECT_EQ(box.innerSize(), QSize(25, 25)) << "no mask without a slot";

    lvtest::writeSlot(tempDir.path(), 3, 4, W, H);
    QFile(lvtest::slotPath(tempDir.path(), 3)).resize(100);
    host->clearCalls();
    EXPECT_THROW(CirclesCloseToStored({1, 3, snap}), FileError);
    EXPECT_TRUE(host->calls().isEmpty()) << "a damaged slot refused before the lock";
    EXPECT_TRUE(unchanged(4));

    lvtest::writeSlot(tempDir.path(), 3, 4, W, H);
    CirclesOpenFromStored({2, 3, snap});
    EXPECT_EQ(box.innerSize(), QSize(100, 100));
    EXPECT_EQ(qRed(box.image().pixel(49, 49)), 255);
}
