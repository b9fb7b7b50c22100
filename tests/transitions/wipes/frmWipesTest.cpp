// The wipe dialog driven offscreen: its window, its dispatch to the sixteen wipes, the host calls of
// "Apply", stored runs and undo.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/FileCutDuringRun.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/WipeDialogChecks.h"
#include "support/WipeRegions.h"
#include "transitions/wipes/Wipes.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::regionIs;

class frmWipesTest : public lvtest::WipeDialogTest {};

TEST_F(frmWipesTest, ItsWindowAndPlaces) {
    animation(3);
    frmWipes d;
    EXPECT_EQ(d.size(), QSize(320, 210));
    EXPECT_EQ(d.cboWipeOptions, d.sourceList);
    EXPECT_EQ(d.cboTransitions, d.kindList);
    EXPECT_EQ(d.cmd_Run->geometry(), QRect(8, 176, 97, 25));
    EXPECT_EQ(d.cboFrameStart->geometry(), QRect(256, 120, 49, 22));
}

TEST_F(frmWipesTest, KindAndToggleChooseTheWipe) {
    expectEveryKindAndToggleRuns<frmWipes>([this] { animation(4); });
}

TEST_F(frmWipesTest, StoredSourcesRunTheStoredWipes) {
    // " Wipe To Top", "<-----------", "Stored Animation #2": Wipe2TopFromStored with the last frame and slot 1.
    animation(10);
    lvtest::writeSlot(tempDir.path(), 1, 5, W, H);
    {
        frmWipes d;
        choose(d.cboTransitions, " Wipe To Top");
        d.lblToggle_Click();
        choose(d.cboWipeOptions, "Stored Animation #2");
        ASSERT_EQ(entries(d.cboFrameEnd), (QStringList{"2", "3", "4"}));
        d.cmd_Run_Click();
    }
    ASSERT_EQ(host->model().totalFrames(), 12);
    EXPECT_EQ(frame(2), stored(2));
    EXPECT_TRUE(regionIs(frame(3), {0, 38, W, H}, own(1), stored(3)));
    EXPECT_EQ(frame(11), own(9));

    // " Wipe To Right", "----------->", N = 10, F = 4: the lists hold "6" and "7"; Wipe2RightToStored(6, slot 0).
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    frmWipes d;
    choose(d.cboWipeOptions, "Stored Animation #1");
    ASSERT_EQ(d.cboFrameStart->currentText(), "6");
    d.cmd_Run_Click();
    EXPECT_EQ(host->model().totalFrames(), 10);
    EXPECT_EQ(frame(6), own(6));
    EXPECT_TRUE(regionIs(frame(7), {0, 0, 34, H}, stored(1), own(7)));  // 1/3 x 101 = 33.67
    EXPECT_EQ(frame(9), stored(3));
}

TEST_F(frmWipesTest, HostCallsOfApply) {
    animation(3);
    host->model().gotoFrame(1);
    frmWipes d;
    host->setRecording(true);
    d.cmd_Run_Click();
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_StopAnimation", "Quo_Lock", "Quo_ChangePointer(11)"};
    expected << "Quo_GotoFrame(1)" << set << "quo_status(50)" << "Quo_GotoFrame(2)" << set << "quo_status(100)";
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock" << "Quo_GotoFrame(1)" << "Quo_Refresh";
    EXPECT_EQ(host->calls(), expected);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(2), swap());
}

TEST_F(frmWipesTest, AfterAStoredRunAddedFramesTheNextApplyReportsTheNewSize) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 12, W, H);
    frmWipes d;
    choose(d.cboWipeOptions, "Stored Animation #1");
    d.cboFrameStart->setCurrentIndex(d.cboFrameStart->findText("4"));
    d.cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 16);

    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(host->model().totalFrames(), 16);
    EXPECT_EQ(entries(d.cboFrameStart), numbers(4, 13));
    d.cmd_Run_Click();  // s = 4 with T = 16 and F = 12: four more frames
    EXPECT_EQ(host->model().totalFrames(), 16);
    EXPECT_EQ(frame(15), stored(11));
}

TEST_F(frmWipesTest, UndoPutsBackWhatTheWipeChanged) {
    animation(4);
    frmWipes d;
    d.chkUndoSave->setChecked(true);
    d.cmd_Run_Click();
    EXPECT_EQ(frame(3), swap());
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    d.cmdUndo_Click();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(i), own(i)) << i;
}

// A slot damaged while a stored wipe reads it: the frames mixed before the damage stay, the others are as they were,
// and the host is back on the frame the user stood on with the error told, the dialog and the host given back.
TEST_F(frmWipesTest, ASlotDamagedPartWayKeepsTheMixedFramesAndGoesBackToTheRememberedFrame) {
    animation(10);
    host->model().gotoFrame(2);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    frmWipes d;
    choose(d.cboWipeOptions, "Stored Animation #1");
    ASSERT_EQ(d.cboFrameStart->currentText(), "6");  // frames 6 .. 9 with stored frames 0 .. 3
    lvtest::FileCutDuringRun cut(lvtest::slotPath(tempDir.path(), 0), lvtest::slotBytes(2, W, H));
    host->setView(&cut);
    d.cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_EQ(host->model().currentFrame(), 2);
    EXPECT_EQ(host->model().totalFrames(), 10);
    EXPECT_NE(frame(7), own(7));
    for (int i : {0, 1, 2, 3, 4, 5, 8, 9}) EXPECT_EQ(frame(i), own(i)) << i;
    expectDialogGivenBack(d, *d.cmd_Run);
    EXPECT_TRUE(d.cmdUndo->isEnabled() && d.cmdCancel->isEnabled());
}
