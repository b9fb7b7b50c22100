// The alpha fade dialog driven offscreen on a 6 x 5 picture: its theme, its order of checks, its stored lists
// (kept through activation) and their guard, its dispatch to the four alpha fades, undo inside the disabled
// stretch and the host calls it adds around a run and on "Done". A damaged slot is refused as by every dialog.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "core/Theme.h"
#include "support/DialogHelpers.h"
#include "support/FadeDialogChecks.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/alphafades/AlphaFades.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>
#include <optional>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::range;
using lvtest::solid;

class frmAlphaFadesTest : public lvtest::TransitionTest {
protected:
    frmAlphaFadesTest() : TransitionTest(5, 4, {250, 250, 250}) {}
    void animationWithFullAlpha(int frames) {
        animation(frames);
        host->model().setAlpha(ColorPlane(W, H, 255));
    }
};

TEST_F(frmAlphaFadesTest, ItsThemeShowsTheButtonColourAndLeavesTheFormsTextColour) {
    animation(4);
    QSettings(QSettings::defaultFormat(), QSettings::UserScope, "quorvelle")
        .setValue("Startup/Button_Fill_Color", 255);  // red, in the test's own store
    frmAlphaFades d;
    for (QPushButton* b : {d.cmd_Run, d.cmdUndo, d.cmdCancel})
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(255, 0, 0)) << b->text().toStdString();
    EXPECT_EQ(d.palette().color(QPalette::Window), packedColor(6706517));
    EXPECT_EQ(d.palette().color(QPalette::WindowText), QApplication::palette(&d).color(QPalette::WindowText));
    EXPECT_EQ(d.lblToggle->palette().color(QPalette::WindowText), packedColor(8974079));
    EXPECT_EQ(d.cboFadeOptions, d.sourceList);
}

TEST_F(frmAlphaFadesTest, TheRangeIsTestedBeforeTheEmptyListsAndNoiseIsALiveSource) {
    animationWithFullAlpha(8);
    frmAlphaFades d;
    d.chkUndoSave->setChecked(true);
    range(d, -1, -1);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"}) << "the fades would say \"Slot Empty\"";

    d.cboFadeOptions->setCurrentIndex(12);
    ASSERT_EQ(d.cboFadeOptions->currentText(), "White Noise (TV Snow)");
    range(d, 3, 4);
    ui.clear();
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_TRUE(unchanged(8));
    EXPECT_FALSE(undoSaved());

    d.cboFadeOptions->setCurrentIndex(0);
    range(d, 3, 5);
    ui.clear();
    d.cmd_Run_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(3), own(3));
    EXPECT_EQ(frame(5), swap());
    EXPECT_TRUE(undoSaved());

    d.cboFadeOptions->setCurrentIndex(13);
    EXPECT_EQ(d.cboFadeOptions->currentText(), "Stored Animation #1");
    EXPECT_TRUE(d.lblStoredDesc->isVisibleTo(&d)) << "the first stored entry";
}

struct StoredListCase {
    bool to;
    int slotFrames;
    QStringList shown;  // the shown list's entries; the first is chosen
};

TEST_F(frmAlphaFadesTest, StoredListsKeepFourFramesToTheEndAndSurviveActivation) {
    // T = 10: To offers max(0, 10 - F) .. 6, From 2 .. min(10, F) - 1; none left: "Apply" finds no range.
    const StoredListCase cases[] = {{true, 4, {"6"}},       {true, 20, numbers(0, 6)}, {true, 3, {}},
                                    {false, 4, {"2", "3"}}, {false, 2, {}}};
    for (const StoredListCase& c : cases) {
        animationWithFullAlpha(10);
        lvtest::writeSlot(tempDir.path(), 1, c.slotFrames, W, H);
        frmAlphaFades d;
        if (!c.to) d.lblToggle_Click();
        choose(d.cboFadeOptions, "Stored Animation #2");
        d.Form_Activate();
        QComboBox* shown = c.to ? d.cboFrameStart : d.cboFrameEnd;
        EXPECT_EQ(entries(shown), c.shown) << c.to << " " << c.slotFrames;
        EXPECT_EQ(shown->currentText(), c.shown.value(0)) << c.to << " " << c.slotFrames;
        EXPECT_TRUE(d.StoredPreview->isVisibleTo(&d)) << c.to << " " << c.slotFrames;
        EXPECT_EQ(d.lblStoredDesc->text(), QStringLiteral("%1 Frames, 5X4").arg(c.slotFrames));
        if (c.shown.isEmpty()) {
            ui.clear();
            d.cmd_Run_Click();
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
            EXPECT_TRUE(unchanged(10));
        }
    }
}

TEST_F(frmAlphaFadesTest, DirectionAndSourceChooseTheAlphaFade) {
    animationWithFullAlpha(5);
    {
        frmAlphaFades d;
        d.lblToggle_Click();
        choose(d.cboFadeOptions, "Darkness");
        range(d, 0, 2);
        d.cmd_Run_Click();
    }
    EXPECT_EQ(frame(0), solid(W, H, 0, 0, 0)) << "AFadeFrom: the full effect on the first frame";
    EXPECT_EQ(frame(2), own(2));

    // AFade2Stored(4, slot 1): frames 4..9 into stored frames 0..5, stored frames 6 and 7 appended.
    animationWithFullAlpha(10);
    lvtest::writeSlot(tempDir.path(), 1, 8, W, H);
    {
        frmAlphaFades d;
        choose(d.cboFadeOptions, "Stored Animation #2");
        choose(d.cboFrameStart, "4");
        d.cmd_Run_Click();
    }
    ASSERT_EQ(host->model().totalFrames(), 12);
    EXPECT_EQ(frame(4), own(4));
    EXPECT_EQ(frame(9), stored(5));
    EXPECT_EQ(frame(11), stored(7));

    // AFadeFromStored(3, slot 3): stored frames 0..3 in front, then old frames 0..3 out of stored frames 4..7.
    animationWithFullAlpha(6);
    lvtest::writeSlot(tempDir.path(), 3, 8, W, H);
    frmAlphaFades d;
    d.lblToggle_Click();
    choose(d.cboFadeOptions, "Stored Animation #4");
    choose(d.cboFrameEnd, "3");
    d.cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 10);
    EXPECT_EQ(frame(3), stored(3));
    EXPECT_EQ(frame(4), stored(4));
    EXPECT_EQ(frame(7), own(3));

    // The count is not read again after the run: the next "Apply" reports the new size and runs nothing.
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(host->model().totalFrames(), 10);
}

TEST_F(frmAlphaFadesTest, EveryRunIsFollowedByAnotherUnlockAndDoneGivesTheHostBack) {
    animationWithFullAlpha(3);
    lvtest::expectAnotherUnlockAfterARunAndTheHostGivenBackOnDone<frmAlphaFades>(*host);
    EXPECT_EQ(frame(2), swap());
}

// Whether the dialog took input when the undo store showed its busy pointer.
class UndoWatch : public quorvelle::HostView {
public:
    explicit UndoWatch(const QWidget& dialog) : dialog_(dialog) {}
    void busyPointer(bool on) override {
        if (on && !seen) seen = dialog_.isEnabled() ? 1 : 0;
    }
    std::optional<int> seen;  // 1 enabled, 0 disabled, none: no busy pointer yet

private:
    const QWidget& dialog_;
};

TEST_F(frmAlphaFadesTest, UndoIsWrittenWhileTheDialogIsDisabledAndNotWhenACheckStops) {
    animationWithFullAlpha(4);
    frmAlphaFades d;
    UndoWatch watch(d);
    host->setView(&watch);
    d.chkUndoSave->setChecked(true);
    range(d, 0, 1);
    d.cmd_Run_Click();
    EXPECT_FALSE(undoSaved());
    EXPECT_FALSE(watch.seen);

    range(d, 0, 3);
    d.cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(watch.seen, 0) << "the undo store ran while the dialog was disabled";
    EXPECT_EQ(frame(3), swap());
    d.cmdUndo_Click();
    EXPECT_TRUE(unchanged(4)) << "the undo files hold the frames from before the run";
}

TEST_F(frmAlphaFadesTest, AStoredRangeRefilledAfterTheAnimationShrankIsRefusedBeforeUndoOrLock) {
    // Activation keeps the stored lists, but leaving a list after the animation shrank puts the plain range in
    // them while the slot stays chosen: run as it stands, To from 0 over 5 frames would leave too short a
    // fade, From to 4 would start past the slot's head. "Apply" brings the stored lists back instead.
    lvtest::writeSlot(tempDir.path(), 0, 20, W, H);
    for (bool to : {true, false}) {
        animationWithFullAlpha(10);
        frmAlphaFades d;
        if (!to) d.lblToggle_Click();
        choose(d.cboFadeOptions, "Stored Animation #1");
        d.chkUndoSave->setChecked(true);
        animationWithFullAlpha(5);
        to ? d.cboFrameStart_Validate() : d.cboFrameEnd_Validate();
        ASSERT_EQ(entries(to ? d.cboFrameStart : d.cboFrameEnd), numbers(0, 4)) << to;
        host->setRecording(true);
        host->clearCalls();
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Animation Size Changed. Settings updated.)"}) << to;
        EXPECT_EQ(entries(to ? d.cboFrameStart : d.cboFrameEnd), to ? numbers(0, 1) : numbers(2, 4)) << to;
        EXPECT_TRUE(d.StoredPreview->isVisibleTo(&d)) << to;
        EXPECT_FALSE(undoSaved()) << to;
        EXPECT_TRUE(unchanged(5)) << to;
    }
}
