// The threshold-mask dialog driven offscreen: its window and hint, the stored lists of each direction, its
// "Apply" (no return to the frame it started on, the empty-lists message before the range), the count it
// keeps after a stored run, and the stored bounds kept after an activation refilled the lists.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/thresholdmask/ThresholdMask.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::solid;

class frmThresholdMaskTest : public lvtest::TransitionTest {
protected:
    frmThresholdMaskTest() : TransitionTest(10, 10, {250, 250, 250}) {}
    void animation(int frames) {
        TransitionTest::animation(frames);
        host->model().setAlpha(ColorPlane(W, H, 128));  // at level 255 no pixel passes, at 0 every one
        host->setPrimaryColor(0x332211);
    }
    void slot(int n, int frames) { lvtest::writeSlot(tempDir.path(), n, frames, W, H); }
};

TEST_F(frmThresholdMaskTest, ItsWindowAndHint) {
    animation(6);
    frmThresholdMask d;
    EXPECT_EQ(d.size(), QSize(312, 245));
    EXPECT_EQ(d.cboThreshold, d.sourceList);
    ASSERT_NE(d.Label3, nullptr);
    EXPECT_EQ(d.Label3->text(), "**Requires an active Alpha Channel to use Threshold filter on**");
    EXPECT_TRUE(d.Label3->wordWrap());
    EXPECT_FALSE(d.Label3->isHidden());
}

// Leaving the source list for another control renews the source mode: the plain range goes back to the whole
// animation.
TEST_F(frmThresholdMaskTest, LeavingTheSourceListRenewsTheMode) {
    animation(10);
    frmThresholdMask d;
    d.cboFrameStart->setCurrentIndex(4);
    d.sourceList_Validate();
    EXPECT_EQ(d.cboFrameStart->currentIndex(), 0);

    d.show();
    d.activateWindow();
    QApplication::processEvents();
    d.sourceList->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != d.sourceList) GTEST_SKIP() << "this platform gives no keyboard focus";
    d.cboFrameStart->setCurrentIndex(4);
    d.cmd_Run->setFocus(Qt::MouseFocusReason);  // the press on "Apply" takes the focus from the list
    QApplication::processEvents();
    EXPECT_EQ(d.cboFrameStart->currentIndex(), 0);
}

TEST_F(frmThresholdMaskTest, StoredListsOfferWhatTheSlotAndTheAnimationAllow) {
    struct Case {
        int T, F;
        bool to;
        QStringList items;
        QString desc;
    };
    const Case cases[] = {
        {10, 4, true, {"6", "7"}, "4 Frames, 10X10"},  {10, 30, true, numbers(0, 7), "30 Frames, 10X10"},
        {10, 4, false, {"2", "3"}, "4 Frames, 10X10"}, {10, 30, false, numbers(2, 9), "30 Frames, 10X10"},
        {2, 30, true, {}, "30 Frames, 10X10"},         {2, 30, false, {}, "30 Frames, 10X10"},
        {10, 0, true, {}, "This Slot Is Empty!"},      {10, 0, false, {}, "This Slot Is Empty!"},
    };
    for (const Case& c : cases) {
        animation(c.T);
        QFile::remove(lvtest::slotPath(tempDir.path(), 1));
        if (c.F > 0) slot(1, c.F);
        frmThresholdMask d;
        if (!c.to) d.lblToggle_Click();
        choose(d.cboThreshold, "Stored Animation #2");
        QComboBox* shown = c.to ? d.cboFrameStart : d.cboFrameEnd;
        QComboBox* hidden = c.to ? d.cboFrameEnd : d.cboFrameStart;
        EXPECT_EQ(entries(shown), c.items) << c.T << " " << c.F << " " << c.to;
        EXPECT_EQ(shown->currentIndex(), c.items.isEmpty() ? -1 : 0);
        EXPECT_FALSE(shown->isHidden());
        EXPECT_TRUE(hidden->isHidden());
        EXPECT_EQ(d.lblStoredDesc->text(), c.desc);
        if (c.items.isEmpty()) {
            ui.clear();
            d.cmd_Run_Click();
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty."});
            EXPECT_TRUE(unchanged(c.T));
        }
    }
}

TEST_F(frmThresholdMaskTest, ChoosingSwapAfterAStoredSourceListsTheWholeAnimationAgain) {
    animation(10);
    slot(0, 4);
    frmThresholdMask d;
    choose(d.cboThreshold, "Stored Animation #1");
    choose(d.cboThreshold, "Swap");
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 9));
    EXPECT_EQ(entries(d.cboFrameEnd), numbers(0, 9));
    EXPECT_EQ(d.cboFrameStart->currentText(), "0");
    EXPECT_EQ(d.cboFrameEnd->currentText(), "9");
    EXPECT_FALSE(d.cboFrameEnd->isHidden());
    EXPECT_TRUE(d.StoredPreview->isHidden());
}

// No frame is remembered: the run's own end frame stays current, and only a refresh follows.
TEST_F(frmThresholdMaskTest, ApplyLeavesTheRunsEndFrameCurrent) {
    animation(10);
    host->model().gotoFrame(7);
    frmThresholdMask d;
    lvtest::range(d, 4, 9);
    host->setRecording(true);
    d.cmd_Run_Click();  // Threshold2Swap on 4..9
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(host->model().currentFrame(), 4);
    EXPECT_EQ(frame(4), own(4));
    EXPECT_EQ(frame(9), swap());
    const QStringList& calls = host->calls();
    ASSERT_GE(calls.size(), 4);
    EXPECT_EQ(calls.first(), "Quo_StopAnimation");
    EXPECT_EQ(calls.mid(calls.size() - 4), (QStringList{"Quo_SetProgress(0)", "Quo_RestorePointer", "Quo_Unlock",
                                                        "Quo_Refresh"}));
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), swap().R);
    EXPECT_EQ(host->model().alpha(), ColorPlane(W, H, 128));
}

TEST_F(frmThresholdMaskTest, APlainRangeNeedsThreeFrames) {
    animation(10);
    frmThresholdMask d;
    choose(d.cboThreshold, "Primary Color");
    d.chkUndoSave->setChecked(true);
    lvtest::range(d, 3, 4);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_TRUE(unchanged(10));
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    ui.clear();
    lvtest::range(d, 3, 5);
    d.cmd_Run_Click();  // Threshold2Color on 3..5
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_EQ(frame(5), solid(W, H, 0x11, 0x22, 0x33));
}

TEST_F(frmThresholdMaskTest, DirectionAndSourceChooseTheTransition) {
    animation(6);
    {
        frmThresholdMask d;
        d.lblToggle_Click();
        choose(d.cboThreshold, "Primary Color");
        d.cmd_Run_Click();  // ThresholdFromColor on 0..5
    }
    EXPECT_EQ(frame(0), solid(W, H, 0x11, 0x22, 0x33));
    EXPECT_EQ(frame(5), own(5));

    animation(10);
    slot(1, 30);
    frmThresholdMask d;
    d.lblToggle_Click();
    choose(d.cboThreshold, "Stored Animation #2");
    choose(d.cboFrameEnd, "3");
    d.cmd_Run_Click();  // ThresholdFromStored(3, slot 1)
    ASSERT_EQ(host->model().totalFrames(), 36);
    EXPECT_EQ(frame(26), stored(26));
    EXPECT_EQ(frame(29), own(3));
    EXPECT_EQ(host->model().currentFrame(), 29);
}

// A stored run adds frames the dialog has not counted: the next "Apply" reports the change and lists anew.
TEST_F(frmThresholdMaskTest, AfterAStoredRunTheNextApplyReportsTheNewCount) {
    animation(10);
    slot(0, 30);
    frmThresholdMask d;
    choose(d.cboThreshold, "Stored Animation #1");
    d.cmd_Run_Click();  // Threshold2Stored(0, slot 0)
    ASSERT_EQ(host->model().totalFrames(), 30);
    EXPECT_EQ(frame(9), stored(9));
    EXPECT_TRUE(ui.messages.isEmpty());
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(host->model().totalFrames(), 30);
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 27));
}

// An activation lists the whole animation while the slot stays chosen; "Apply" then refuses the frame the
// slot cannot serve and brings the stored lists back.
TEST_F(frmThresholdMaskTest, AfterAnActivationAStoredRunKeepsToTheSlotsBounds) {
    animation(10);
    slot(0, 4);
    frmThresholdMask d;
    choose(d.cboThreshold, "Stored Animation #1");
    d.Form_Activate();
    ASSERT_EQ(d.cboFrameStart->currentText(), "0");
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_TRUE(unchanged(10));
    EXPECT_FALSE(host->locked());
    EXPECT_EQ(entries(d.cboFrameStart), (QStringList{"6", "7"}));
}
