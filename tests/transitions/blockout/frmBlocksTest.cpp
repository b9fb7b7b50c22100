// The block-out dialog driven offscreen: its window, the five-frame range, its stored bounds, its dispatch
// to the six block-outs, the refusal of a picture too small, and the count its frame lists read afresh.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/blockout/BlockOut.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::solid;

// The swap buffer is set to solid grey 250. That makes the last frame of a swap run easy to
// recognise.
class frmBlocksTest : public lvtest::TransitionTest {
protected:
    frmBlocksTest() : TransitionTest(10, 10, {250, 250, 250}) {}
    // The size defaults to 10, giving a 10 x 10 frame. Passing 1 builds the too-small picture used
    // below.
    void animation(int frames, int32_t size = 10) {
        W = H = size;
        TransitionTest::animation(frames);
        host->setPrimaryColor(0x332211);
    }
};

TEST_F(frmBlocksTest, ItsWindowAndToggleTip) {
    animation(6);
    frmBlocks d;
    EXPECT_EQ(d.size(), QSize(312, 213));
    // The source combo and sourceList are the same widget, not two separate ones.
    EXPECT_EQ(d.cboBlockOptions, d.sourceList);
    EXPECT_EQ(d.lblToggle->toolTip(), "Click to switch source and destination.");
}

TEST_F(frmBlocksTest, APlainRangeNeedsFiveFrames) {
    animation(10);
    frmBlocks d;
    d.chkUndoSave->setChecked(true);
    d.cboFrameStart->setCurrentIndex(4);
    d.cboFrameEnd->setCurrentIndex(7);
    // Frames 4..7 are only four frames, so the run is refused.
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 5 frames selected!"});
    EXPECT_TRUE(unchanged(10));
    // The undo file is not written even with chkUndoSave checked, so the count check comes before
    // saving.
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));

    ui.clear();
    d.cboFrameEnd->setCurrentIndex(8);
    // Nothing was chosen in the source list, and the run takes the swap buffer.
    d.cmd_Run_Click();  // BlockOut2Swap on 4..8, read from the dialog's lists
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(4), own(4));
    // Frame 8 is solid 250, which is wholly the swap buffer's grey.
    EXPECT_EQ(frame(8), solid(W, H, 250, 250, 250));
    EXPECT_EQ(frame(9), own(9));

    animation(4);
    frmBlocks small;
    ui.clear();
    // With only 4 frames in the host, no five-frame range exists.
    small.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 5 frames selected!"});
}

TEST_F(frmBlocksTest, WithNoFrameChosenTheRangeIsReportedBeforeTheEmptyLists) {
    animation(10);
    frmBlocks d;
    // Setting -1 for both indices means no frame is selected in either list.
    lvtest::range(d, -1, -1);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 5 frames selected!"});
    EXPECT_TRUE(unchanged(10));
}

TEST_F(frmBlocksTest, StoredListsLeaveFiveFramesToMix) {
    struct Case {
        int F;
        bool to;
        QStringList items;
    };
    // From the cases, for T = 10, To's first frame runs from max(0, T - F) to T - 5, and From's
    // last frame from 4 to min(T - 1, F - 1). So F = 4 leaves both lists empty, for example 6..5
    // and 4..3.
    const Case cases[] = {
        {30, true, numbers(0, 5)}, {5, true, {"5"}}, {4, true, {}},
        {30, false, numbers(4, 9)}, {6, false, {"4", "5"}}, {4, false, {}},
    };
    for (const Case& c : cases) {
        animation(10);
        lvtest::writeSlot(tempDir.path(), 0, c.F, W, H);
        frmBlocks d;
        // The toggle turns the dialog to From, and the stored bound then appears in cboFrameEnd.
        if (!c.to) d.lblToggle_Click();
        choose(d.cboBlockOptions, "Stored Animation #1");
        QComboBox* shown = c.to ? d.cboFrameStart : d.cboFrameEnd;
        EXPECT_EQ(entries(shown), c.items) << c.F << " " << c.to;
        EXPECT_EQ(shown->currentIndex(), c.items.isEmpty() ? -1 : 0);
        if (c.items.isEmpty()) {
            ui.clear();
            d.cmd_Run_Click();
            // An empty list is reported as an empty slot, and nothing is run.
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
            EXPECT_TRUE(unchanged(10));
        }
    }
}

TEST_F(frmBlocksTest, DirectionAndSourceChooseTheBlockOut) {
    animation(6);
    {
        frmBlocks d;
        d.lblToggle_Click();
        choose(d.cboBlockOptions, "Primary Color");
        d.cmd_Run_Click();  // BlockOutFromColor on 0..5
    }
    EXPECT_EQ(frame(0), solid(W, H, 0x11, 0x22, 0x33));
    EXPECT_EQ(frame(5), own(5));

    animation(10);
    lvtest::writeSlot(tempDir.path(), 3, 5, W, H);
    {
        frmBlocks d;
        // Slot 3 appears in the list as #4.
        choose(d.cboBlockOptions, "Stored Animation #4");
        d.cmd_Run_Click();  // BlockOut2Stored(5, slot 3)
    }
    // With F = 5 and first frame 5, all five stored frames go into the mix, so none are appended.
    EXPECT_EQ(host->model().totalFrames(), 10);
    EXPECT_EQ(frame(5), own(5));
    EXPECT_EQ(frame(9), stored(4));

    animation(10);
    lvtest::writeSlot(tempDir.path(), 1, 8, W, H);
    frmBlocks d;
    d.lblToggle_Click();
    choose(d.cboBlockOptions, "Stored Animation #2");
    choose(d.cboFrameEnd, "4");
    d.cmd_Run_Click();  // BlockOutFromStored(4, slot 1): N = 3
    // F = 8 and last frame 4 give N = 3 frames in front, which makes 13.
    ASSERT_EQ(host->model().totalFrames(), 13);
    EXPECT_EQ(frame(3), stored(3));
    EXPECT_EQ(frame(7), own(4));
}

TEST_F(frmBlocksTest, APictureTooSmallIsReportedAndTheDialogGoesOnAsAfterARun) {
    animation(5, 1);
    host->model().gotoFrame(2);
    auto d = new frmBlocks;
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Too many frames for this image size!"});
    EXPECT_TRUE(unchanged(5));
    // After refusing, the dialog unlocks and goes back to frame 2, the frame that was current,
    // then refreshes.
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_MessageBox(Too many frames for this image size!)",
                                          "Quo_Unlock", "Quo_GotoFrame(2)", "Quo_Refresh"}));
    EXPECT_TRUE(d->isEnabled());
    host->clearCalls();
    d->cmdCancel_Click();
    // Cancel still restores the pointer and unlocks, as it would after a completed run.
    EXPECT_EQ(host->calls(), (QStringList{"Quo_RestorePointer", "Quo_Unlock"}));
}

TEST_F(frmBlocksTest, ComingBackToTheDialogShowsTheHostsNewFrameCount) {
    animation(10);
    frmBlocks d;
    animation(7);
    // The frame lists are rebuilt from the host's current count. The end list selects the last
    // frame, 6.
    d.Form_Activate();
    EXPECT_EQ(entries(d.cboFrameEnd), numbers(0, 6));
    EXPECT_EQ(d.cboFrameEnd->currentText(), "6");
    host->model().newBuffer(W, H);  // no frames any more
    d.Form_Activate();
    EXPECT_EQ(d.cboFrameStart->count(), 0);
}

TEST_F(frmBlocksTest, FramesAddedWhileASlotIsChosenAreReportedOnceAndTheListsFollow) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 30, W, H);
    frmBlocks d;
    choose(d.cboBlockOptions, "Stored Animation #1");
    ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 5));
    animation(12);  // the host now has 12 frames
    d.cmd_Run_Click();
    // The change in frame count is only reported. No run is made on the old lists.
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_TRUE(unchanged(12));
    // For T = 12 and F = 30, To's list runs from max(0, 12 - 30) to 12 - 5, which is 0..7.
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 7)) << "rebuilt from the new count";
    ui.clear();
    choose(d.cboFrameStart, "7");
    d.cmd_Run_Click();  // BlockOut2Stored(7, slot 0): frames 7..11 mixed, 25 stored frames appended
    EXPECT_TRUE(ui.messages.isEmpty());
    // 12 + (30 - 5) = 37, since frames 7..11 use stored frames 0..4.
    EXPECT_EQ(host->model().totalFrames(), 37);
    EXPECT_EQ(frame(11), stored(4));
}

TEST_F(frmBlocksTest, WithoutAnimationApplyOffersOne) {
    host->model().newBuffer(W, H);
    frmBlocks d;
    // The queued answer 2 goes to the question asked below, and no animation is made.
    ui.questionAnswers.push_back(2);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.log, QStringList{"question: \nNo Animation in memory!\n\nWould you like to create an animation now?"});
    EXPECT_EQ(host->model().totalFrames(), 0);
    EXPECT_EQ(d.cboFrameStart->count(), 0);
}
