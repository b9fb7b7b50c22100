// The line dialog driven offscreen: its window, the procedure each choice runs with the lists' numbers,
// "Apply" off from before the undo save, the checks that come before it, "Undo" restoring only, and a
// stored run that fails. (What every dialog of the panel owes is checked in
// tests/panel/DialogConformanceTest.cpp.)
#include "support/BlindDialogChecks.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "transitions/lines/Lines.h"

#include <gtest/gtest.h>

using namespace lv;

class frmLinesTest : public lvtest::BlindDialogTest {};

TEST_F(frmLinesTest, TheWindowAndItsPlaces) {
    animation(3);
    frmLines d;
    EXPECT_EQ(d.size(), QSize(320, 215));
    EXPECT_EQ(d.cboLineOptions, d.sourceList);
    EXPECT_EQ(d.cboTransitions, d.kindList);
    EXPECT_EQ(d.cboTransitions->currentText(), "Lines to Left");
    EXPECT_EQ(d.cboLineOptions->currentText(), "Swap");
    const struct {
        QWidget* control;
        QRect place;  // pixels
    } places[] = {
        {d.sourceList, {144, 16, 161, 22}},    {d.StoredPreview, {144, 40, 25, 25}},
        {d.lblStoredDesc, {184, 44, 121, 17}}, {d.Label2, {64, 80, 185, 17}},
        {d.cboTransitions, {108, 96, 97, 22}}, {d.cboFrameStart, {256, 128, 49, 22}},
        {d.chkUndoSave, {8, 152, 89, 25}},     {d.cboFrameEnd, {256, 152, 49, 22}},
        {d.cmd_Run, {8, 184, 97, 25}},         {d.cmdCancel, {200, 184, 105, 25}},
    };
    for (const auto& p : places) EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
}

TEST_F(frmLinesTest, KindAndToggleChooseThePlainOrTheStoredProcedure) {
    expectChoicesRunTheirProcedures<frmLines>({
        {0, true, LinesToLeftTo, LinesToLeft2Stored},
        {0, false, LinesToLeftFrom, LinesToLeftFromStored},
        {1, true, LinesToRightTo, LinesToRight2Stored},
        {1, false, LinesToRightFrom, LinesToRightFromStored},
        {2, true, LinesUpTo, LinesUp2Stored},
        {2, false, LinesUpFrom, LinesUpFromStored},
        {3, true, LinesDownTo, LinesDown2Stored},
        {3, false, LinesDownFrom, LinesDownFromStored},
    });
}

TEST_F(frmLinesTest, ApplyIsOffFromBeforeTheUndoSave) { expectApplyDuringTheUndoSave<frmLines>(false); }

TEST_F(frmLinesTest, ARefusedApplyWritesNoUndoAndStaysUsable) { expectRefusalsWriteNoUndo<frmLines>(); }

TEST_F(frmLinesTest, ApplyReturnsToItsFrameAndUndoOnlyRestores) {
    animation(5);
    host->model().gotoFrame(4);
    frmLines d;
    d.chkUndoSave->setChecked(true);
    lvtest::range(d, 1, 3);
    d.cmd_Run_Click();
    ASSERT_TRUE(undoSaved());
    ASSERT_FALSE(unchanged(5));
    EXPECT_EQ(host->model().currentFrame(), 4);
    host->model().gotoFrame(2);
    host->setRecording(true);
    host->clearCalls();
    d.cmdUndo->click();
    EXPECT_TRUE(unchanged(5));
    // The restore unlocks last: no move to frame 0 and no redraw after it.
    ASSERT_FALSE(host->calls().isEmpty());
    EXPECT_EQ(host->calls().back(), "Quo_Unlock");
}

TEST_F(frmLinesTest, AFailedStoredRunGivesTheHostAndTheDialogBack) {
    expectFailedStoredRunGivesEverythingBack<frmLines>();
}
