// The blind dialog driven offscreen: its window, the procedure each choice runs with the lists' numbers, the
// checks that come before the undo save, the host calls of "Apply" and "Undo", and a stored run that fails.
// (What every dialog of the panel owes is checked in tests/panel/DialogConformanceTest.cpp.)
#include "run/SourceKind.h"
#include "support/BlindDialogChecks.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/blinds/Blinds.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;

// The fixture adds no members; everything the tests call on it comes from lvtest::BlindDialogTest.
class frmBlindsTest : public lvtest::BlindDialogTest {};

TEST_F(frmBlindsTest, TheWindowAndItsPlaces) {
    animation(3);
    frmBlinds d;
    EXPECT_EQ(d.size(), QSize(312, 213));
    // The shared helpers reach the lists through sourceList and kindList, so these must be the
    // very same widgets as the blind dialog's own combo boxes.
    EXPECT_EQ(d.cboBlindsOptions, d.sourceList);
    EXPECT_EQ(d.cboTransitions, d.kindList);
    const struct {
        QWidget* control;
        // x, y, width and height, e.g. cmd_Run at (8, 184), 97 wide and 25 high.
        QRect place;  // pixels
    } places[] = {
        {d.sourceList, {144, 16, 161, 22}},   {d.StoredPreview, {144, 44, 25, 25}},
        {d.lblStoredDesc, {184, 48, 121, 17}}, {d.Label2, {56, 80, 185, 17}},
        {d.cboTransitions, {96, 96, 105, 22}}, {d.cboFrameStart, {256, 128, 49, 22}},
        {d.chkUndoSave, {8, 152, 89, 25}},     {d.cboFrameEnd, {256, 152, 49, 22}},
        {d.cmd_Run, {8, 184, 97, 25}},         {d.cmdCancel, {200, 184, 105, 25}},
    };
    for (const auto& p : places) EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
}

TEST_F(frmBlindsTest, KindAndToggleChooseThePlainOrTheStoredProcedure) {
    // Each row gives the kind index, whether the toggle is on To, then the plain procedure a
    // picture source must run and the stored one a slot source must run.
    expectChoicesRunTheirProcedures<frmBlinds>({
        {0, true, HBlindsTo, HBlinds2Stored},
        {0, false, HBlindsFrom, HBlindsFromStored},
        {1, true, VBlindsTo, VBlinds2Stored},
        {1, false, VBlindsFrom, VBlindsFromStored},
    });
}

TEST_F(frmBlindsTest, ApplyTakesInputWhileTheUndoFilesAreWritten) { expectApplyDuringTheUndoSave<frmBlinds>(true); }

TEST_F(frmBlindsTest, ARefusedApplyWritesNoUndoAndStaysUsable) { expectRefusalsWriteNoUndo<frmBlinds>(); }

TEST_F(frmBlindsTest, ApplysHostCallsInOrderAndUndoShowsFrameZero) {
    animation(5);
    host->model().gotoFrame(4);
    frmBlinds d;
    // One click of the toggle turns To into From, so this "Apply" runs HBlindsFrom over the range
    // 1 .. 3 that lvtest::range chooses.
    d.lblToggle_Click();
    lvtest::range(d, 1, 3);
    host->setRecording(true);
    d.cmd_Run_Click();  // HBlindsFrom(1, 3, "Swap"): frames 1 and 2
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_StopAnimation"};
    // From does not visit frame last, so only frames 1 and 2 are written; the list holds no
    // Quo_Lock and no status calls, and the run ends by going back to frame 4, where the host
    // stood, and redrawing.
    expected << "Quo_GotoFrame(1)" << set << "Quo_GotoFrame(2)" << set << "Quo_Refresh";
    expected << "Quo_GotoFrame(4)" << "Quo_Refresh";
    EXPECT_EQ(host->calls(), expected);
    // From makes frame first the source at level 0, so frame 1 is the swap whole.
    EXPECT_EQ(frame(1), swap());

    // A fresh animation gives unchanged(5) its reference, and standing on frame 3 shows that
    // "Undo" moves to frame 0 rather than back to where the run began.
    animation(5);
    host->model().gotoFrame(3);
    d.chkUndoSave->setChecked(true);
    d.cmd_Run_Click();
    ASSERT_TRUE(undoSaved());
    ASSERT_FALSE(unchanged(5));
    host->clearCalls();
    // click() goes through the button's connection instead of calling cmdUndo_Click directly.
    d.cmdUndo->click();
    EXPECT_TRUE(unchanged(5));
    EXPECT_EQ(host->model().currentFrame(), 0);
    // Only the last two calls are checked, so whatever the undo load calls before them does not
    // matter here.
    EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
}

TEST_F(frmBlindsTest, AFailedStoredRunGivesTheHostAndTheDialogBack) {
    // The shared helper makes the stored run fail and checks that both the host and the dialog end
    // as they were.
    expectFailedStoredRunGivesEverythingBack<frmBlinds>();
}
