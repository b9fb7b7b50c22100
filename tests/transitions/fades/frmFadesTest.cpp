// The fade dialog driven offscreen: its window, its order of checks and messages, its stored
// bounds, its dispatch to the four fades, and the host calls it adds around a run and on "Done".
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/FadeDialogChecks.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/fades/Fades.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::range;
using lvtest::solid;

class frmFadesTest : public lvtest::TransitionTest {
protected:
    // Here the swap buffer is a flat 250 grey.
    frmFadesTest() : TransitionTest(5, 4, {250, 250, 250}) {}
};

TEST_F(frmFadesTest, ItsWindowAndButtons) {
    animation(4);
    // The value is written to the test's own settings store before the dialog is built, where the
    // dialog could read it at construction.
    QSettings(QSettings::defaultFormat(), QSettings::UserScope, "quorvelle")
        .setValue("Startup/Button_Fill_Color", 255);  // a red button fill in the theme (the test's own store)
    frmFades d;
    for (QPushButton* b : {d.cmd_Run, d.cmdUndo, d.cmdCancel})
        EXPECT_EQ(b->palette().color(QPalette::Button), QApplication::palette(b).color(QPalette::Button))
            << "the platform's buttons: the theme's fill does not show";
    EXPECT_EQ(d.size(), QSize(312, 213));
    EXPECT_EQ(d.cboFadeOptions, d.sourceList);
    EXPECT_EQ(d.cboFadeOptions->count(), 17);
    EXPECT_EQ(d.cmd_Run->geometry(), QRect(8, 184, 97, 25));
    EXPECT_EQ(d.cboFrameStart->geometry(), QRect(256, 128, 49, 22));
}

TEST_F(frmFadesTest, APlainRangeNeedsThreeFramesAndNoUndoIsSavedWhenRefused) {
    animation(8);
    frmFades d;
    d.chkUndoSave->setChecked(true);
    // 3..4 is only two frames, so it is refused before the undo file is written, even though undo
    // is ticked.
    range(d, 3, 4);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_TRUE(unchanged(8));
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));

    ui.clear();
    // 3..5 runs: frame 3 keeps its picture, frame 5 becomes the swap, and the undo file now
    // exists.
    range(d, 3, 5);
    d.cmd_Run_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(3), own(3));
    EXPECT_EQ(frame(5), swap());
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
}

TEST_F(frmFadesTest, WithNoFrameChosenTheEmptyListsAreReportedBeforeTheRange) {
    animation(8);
    frmFades d;
    // A −1 selects nothing in either list, which counts as empty lists and is reported ahead of
    // the range check.
    range(d, -1, -1);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
    EXPECT_TRUE(unchanged(8));
}

TEST_F(frmFadesTest, StoredListsStopFourFramesBeforeTheEnd) {
    struct Case {
        int N, F;
        bool to;
        QStringList items;
    };
    const Case cases[] = {
        {10, 4, true, {"6"}},         {10, 12, true, numbers(0, 6)}, {3, 4, true, {}},
        {10, 4, false, {"2", "3"}},   {10, 2, false, {}},
    };
    for (const Case& c : cases) {
        animation(c.N);
        lvtest::writeSlot(tempDir.path(), 0, c.F, W, H);
        frmFades d;
        if (!c.to) d.lblToggle_Click();
        choose(d.cboFadeOptions, "Stored Animation #1");
        EXPECT_EQ(entries(c.to ? d.cboFrameStart : d.cboFrameEnd), c.items) << c.N << " " << c.F << " " << c.to;
        ui.clear();
        d.cmd_Run_Click();
        // An empty list gives "Slot Empty" and no run.
        if (c.items.isEmpty()) {
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"}) << "the empty lists are tested before the range";
            EXPECT_TRUE(unchanged(c.N));
        } else {
            EXPECT_TRUE(ui.messages.isEmpty());
        }
    }
}

TEST_F(frmFadesTest, DirectionAndSourceChooseTheFade) {
    // To with a plain source: FadeTo; From: FadeFrom; stored To: Fade2Stored(first, slot); From: FadeFromStored.
    animation(5);
    {
        frmFades d;
        d.lblToggle_Click();
        choose(d.cboFadeOptions, "Darkness");
        range(d, 0, 2);
        d.cmd_Run_Click();
    }
    // Darkness at full effect on the first frame of a From run is black.
    EXPECT_EQ(frame(0), solid(W, H, 0, 0, 0)) << "FadeFrom: the full effect on the first frame";
    EXPECT_EQ(frame(2), own(2));

    animation(10);
    lvtest::writeSlot(tempDir.path(), 1, 8, W, H);
    {
        frmFades d;
        choose(d.cboFadeOptions, "Stored Animation #2");
        choose(d.cboFrameStart, "4");
        d.cmd_Run_Click();
    }
    // 12 = 10 + 8 − 6: frames 4..9 meet six slot frames and two more are appended; frame 9 meets
    // slot frame 5.
    ASSERT_EQ(host->model().totalFrames(), 12) << "Fade2Stored(4, slot 1)";
    EXPECT_EQ(frame(9), stored(5));

    animation(6);
    lvtest::writeSlot(tempDir.path(), 3, 8, W, H);
    frmFades d;
    d.lblToggle_Click();
    choose(d.cboFadeOptions, "Stored Animation #4");
    choose(d.cboFrameEnd, "3");
    d.cmd_Run_Click();
    // 6 + 4: four slot frames go in front, so old frame 3 moves to frame 7, where it keeps its own
    // picture.
    ASSERT_EQ(host->model().totalFrames(), 10) << "FadeFromStored(3, slot 3)";
    EXPECT_EQ(frame(3), stored(3));
    EXPECT_EQ(frame(7), own(3));
}

TEST_F(frmFadesTest, EveryRunIsFollowedByAnotherUnlockAndDoneGivesTheHostBack) {
    animation(3);
    lvtest::expectAnotherUnlockAfterARunAndTheHostGivenBackOnDone<frmFades>(*host);
}

TEST_F(frmFadesTest, ASlotClearedBeforeTheRunIsReportedByTheFadeAndTheDialogGoesOn) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 2, 12, W, H);
    frmFades d;
    choose(d.cboFadeOptions, "Stored Animation #3");
    // The file is removed after the lists were filled from it, so only the fade itself finds the
    // slot empty.
    QFile::remove(lvtest::slotPath(tempDir.path(), 2));
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
    EXPECT_TRUE(unchanged(10));
    EXPECT_TRUE(d.isEnabled());
    // The dialog still ends with its own unlock, a return to frame 0 and a refresh.
    EXPECT_EQ(host->calls().mid(host->calls().size() - 3),
              (QStringList{"Quo_Unlock", "Quo_GotoFrame(0)", "Quo_Refresh"}));
}
