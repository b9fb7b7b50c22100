// The alpha wipe dialog driven offscreen on a 102 x 76 picture whose alpha is 255: its dispatch to the
// sixteen alpha wipes, its stored-mode lists and their guard, the offer, undo and the host calls of "Apply".
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/InputBoxScript.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/WipeDialogChecks.h"
#include "support/WipeRegions.h"
#include "transitions/alphawipes/AlphaWipes.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::regionIs;

class frmAlphaWipesTest : public lvtest::WipeDialogTest {
protected:
    void animationWithFullAlpha(int frames) {
        animation(frames);
        host->model().setAlpha(ColorPlane(W, H, 255));
    }
    bool undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }
};

TEST_F(frmAlphaWipesTest, KindAndToggleChooseTheAlphaWipe) {
    expectEveryKindAndToggleRuns<frmAlphaWipes>([this] { animationWithFullAlpha(4); });
}

TEST_F(frmAlphaWipesTest, HostCallsOfApply) {
    animationWithFullAlpha(3);
    host->model().gotoFrame(1);
    frmAlphaWipes d;
    host->setRecording(true);
    d.cmd_Run_Click();
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_StopAnimation", "Quo_Lock", "Quo_ChangePointer(11)"};
    expected << "Quo_GotoFrame(0)" << set << "quo_status(0)" << "Quo_GotoFrame(1)" << set << "quo_status(50)"
             << "Quo_GotoFrame(2)" << set << "quo_status(100)";
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock" << "Quo_GotoFrame(1)" << "Quo_Refresh";
    EXPECT_EQ(host->calls(), expected);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(2), swap());
}

struct StoredListCase {
    bool to;
    int slotFrames;
    QStringList shown;  // the shown list's entries; the first is chosen
};

TEST_F(frmAlphaWipesTest, StoredListsKeepFourFramesToTheEndAndThreeFromTheStart) {
    // T = 10: To offers max(0, 10 - F) .. 6, From 2 .. min(10, F) - 1; none left: "Apply" finds no range.
    const StoredListCase cases[] = {{true, 4, {"6"}},       {true, 20, numbers(0, 6)}, {true, 3, {}},
                                    {false, 4, {"2", "3"}}, {false, 2, {}}};
    for (const StoredListCase& c : cases) {
        animationWithFullAlpha(10);
        lvtest::writeSlot(tempDir.path(), 1, c.slotFrames, W, H);
        frmAlphaWipes d;
        if (!c.to) d.lblToggle_Click();
        choose(d.cboWipeOptions, "Stored Animation #2");
        QComboBox* shown = c.to ? d.cboFrameStart : d.cboFrameEnd;
        EXPECT_EQ(entries(shown), c.shown) << c.to << " " << c.slotFrames;
        EXPECT_EQ(shown->currentText(), c.shown.value(0)) << c.to << " " << c.slotFrames;
        EXPECT_EQ(d.lblStoredDesc->text(), QStringLiteral("%1 Frames, 101X75").arg(c.slotFrames));
        if (c.shown.isEmpty()) {
            ui.clear();
            d.cmd_Run_Click();
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
            EXPECT_TRUE(unchanged(10));
        }
    }
}

TEST_F(frmAlphaWipesTest, StoredSourcesRunTheStoredAlphaWipes) {
    // " Wipe To Left", "----------->", "Stored Animation #3" of 12 frames, start "4" of 0..6: frames 4..9 wiped
    // into stored frames 0..5, the first of them boxed too (column W), stored frames 6..11 appended.
    animationWithFullAlpha(10);
    lvtest::writeSlot(tempDir.path(), 2, 12, W, H);
    frmAlphaWipes d;
    choose(d.cboTransitions, " Wipe To Left");
    choose(d.cboWipeOptions, "Stored Animation #3");
    ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 6));
    choose(d.cboFrameStart, "4");
    d.cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 16);
    EXPECT_TRUE(regionIs(frame(4), {W, 0, W, H}, stored(0), own(4)));
    EXPECT_EQ(frame(9), stored(5));
    for (int i = 10; i <= 15; ++i) EXPECT_EQ(frame(i), stored(i - 4)) << i;

    // The count is not read again after the run: the next "Apply" reports the new size and runs nothing.
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(host->model().totalFrames(), 16);
    EXPECT_EQ(entries(d.cboFrameStart), numbers(4, 12));
}

TEST_F(frmAlphaWipesTest, ARangeRefilledUnderAStoredSourceIsRefusedBeforeUndoOrLock) {
    // Activation and a list left after the animation shrank put every frame back in the lists while the slot
    // stays chosen; run as it stands, To from 0 would read past a 4-frame slot, From to 9 would start at frame -6.
    animationWithFullAlpha(10);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    for (bool to : {true, false}) {
        frmAlphaWipes d;
        if (!to) d.lblToggle_Click();
        choose(d.cboWipeOptions, "Stored Animation #1");
        d.Form_Activate();
        ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 9));
        d.chkUndoSave->setChecked(true);
        host->setRecording(true);
        host->clearCalls();
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."}) << to;
        EXPECT_EQ(host->calls(),
                  (QStringList{"Quo_StopAnimation", "Quo_MessageBox(Animation Size Changed. Settings updated.)"}))
            << to;
        const QStringList stored = to ? QStringList{"6"} : QStringList{"2", "3"};
        EXPECT_EQ(entries(to ? d.cboFrameStart : d.cboFrameEnd), stored) << to;
        EXPECT_FALSE(undoSaved()) << to;
        EXPECT_TRUE(unchanged(10)) << to;
    }
}

struct OfferCase {
    int question;
    const char* answer;  // what the input box gives back ("" also for a cancelled box)
    int frames;
};

TEST_F(frmAlphaWipesTest, WithoutAnimationApplyOffersOneAndRunsNothing) {
    const OfferCase cases[] = {{1, " 30", 30}, {1, "1", 0}, {1, "abc", 0}, {1, "", 0}, {2, "", 0}};
    for (const OfferCase& c : cases) {
        makeAnimation(W, H, 0);
        lvtest::InputBoxScript input;
        if (c.question == 1) input.answers << c.answer;
        ui.questionAnswers = {c.question};
        frmAlphaWipes d;
        host->setRecording(true);
        host->clearCalls();
        d.cmd_Run_Click();
        EXPECT_EQ(host->model().totalFrames(), c.frames) << c.answer;
        EXPECT_EQ(entries(d.cboFrameEnd), numbers(0, c.frames - 1)) << c.answer;
        EXPECT_EQ(d.cboFrameEnd->currentText(), c.frames ? "29" : "") << c.answer;
        EXPECT_FALSE(host->calls().contains("Quo_Lock")) << c.answer;
    }
}

TEST_F(frmAlphaWipesTest, UndoIsWrittenOnceBeforeTheRunAndNotWhenACheckStops) {
    animationWithFullAlpha(4);
    frmAlphaWipes d;
    d.chkUndoSave->setChecked(true);
    d.cboFrameEnd->setCurrentIndex(1);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_FALSE(undoSaved());

    d.cboFrameEnd->setCurrentIndex(3);
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_EQ(host->calls().count("Quo_SetProgress(0)"), 1) << "the undo store's one save";
    EXPECT_EQ(frame(3), swap());
    d.cmdUndo_Click();
    EXPECT_TRUE(unchanged(4));
}
