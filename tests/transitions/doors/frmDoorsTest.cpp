// The door dialog driven offscreen: its window, the procedure each choice runs, its checks in their order
// (the undo files written before the empty lists are reported), the stored lists, the host calls of "Apply",
// a stored run's aftermath, a damaged slot and a failed run.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/KernelSpy.h"
#include "support/OverlayDialogChecks.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/doors/Doors.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::range;

// The fixture adds nothing to lvtest::OverlayDialogTest; each test below builds its own animation
// and dialog.
class frmDoorsTest : public lvtest::OverlayDialogTest {};

TEST_F(frmDoorsTest, ItsWindowAndPlaces) {
    animation(3);
    frmDoors d;
    EXPECT_EQ(d.size(), QSize(312, 223));
    // Pointer equality: the generic names sourceList and kindList are these door combo boxes
    // themselves, so shared dialog helpers that go through those names act on them.
    EXPECT_EQ(d.cboDoorOptions, d.sourceList);
    EXPECT_EQ(d.cboDoorOptions->objectName(), "cboDoorOptions");
    EXPECT_EQ(d.cboTransitions, d.kindList);
    EXPECT_EQ(d.Label2->geometry(), QRect(64, 80, 185, 17));
    EXPECT_EQ(d.cboTransitions->geometry(), QRect(92, 96, 129, 22));
    EXPECT_EQ(d.cboFrameStart->geometry(), QRect(256, 136, 49, 22));
    EXPECT_EQ(d.chkUndoSave->geometry(), QRect(8, 160, 89, 25));
    EXPECT_EQ(d.cmd_Run->geometry(), QRect(8, 192, 97, 25));
    // The order of these entries sets the kind index: 0 to 3 are the k values the next test
    // passes, and its table rows follow the same order.
    EXPECT_EQ(entries(d.cboTransitions), (QStringList{"Horizontal Door Open", "Horizontal Door Close",
                                                      "Vertical Door Open", "Vertical Door Close"}));
}

TEST_F(frmDoorsTest, KindDirectionAndSourceChooseTheDoor) {
    const struct {
        // Per kind, the plain procedures for To and From and the stored ones for To and From,
        // which the loop below calls in that order.
        PlainProcedure to, from;
        StoredProcedure toStored, fromStored;
    } kinds[] = {
        {HDoorOpenTo, HDoorOpenFrom, HDoorOpen2Stored, HDoorOpenFromStored},
        {HDoorCloseTo, HDoorCloseFrom, HDoorClose2Stored, HDoorCloseFromStored},
        {VDoorOpenTo, VDoorOpenFrom, VDoorOpen2Stored, VDoorOpenFromStored},
        {VDoorCloseTo, VDoorCloseFrom, VDoorClose2Stored, VDoorCloseFromStored},
    };
    // Packed as red + 256 green + 65536 blue, so the primary colour is red 30, green 20, blue 10.
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    for (int k = 0; k < 4; ++k) {
        const auto& p = kinds[k];
        const std::string kind = "kind " + std::to_string(k);
        // Each check pairs a dialog setting (kind k, true for To, a source entry) with a lambda
        // that runs the expected procedure directly over frames 0..5; the label names the case
        // when it fails.
        expectApplyRuns<frmDoors>(k, true, "Swap", [&] { p.to(PlainCall(0, 5, kSwap)); }, kind + " To");
        expectApplyRuns<frmDoors>(k, false, "Primary Color", [&] { p.from(PlainCall(0, 5, kPrimaryColor)); },
                                  kind + " From");
        // Stored calls take {frame, slot}; slot 0 is "Stored Animation #1", just as slot 2 is "#3"
        // in a later test.
        expectApplyRuns<frmDoors>(k, true, "Stored Animation #1", [&] { p.toStored({0, 0}); }, kind + " 2Stored");
        expectApplyRuns<frmDoors>(k, false, "Stored Animation #1", [&] { p.fromStored({2, 0}); }, kind + " FromStored");
    }
}

TEST_F(frmDoorsTest, TooShortARangeIsRefusedBeforeUndoAndEmptyListsAfterIt) {
    // A 4..5 range covers two frames, one short of the three that the message asks for.
    expectRefused<frmDoors>({"4..5", 10, "Swap", true, 0, false, 4, 5, "Need at least 3 frames selected!"});

    // With "Save Undo" ticked, the undo files are written before empty lists are reported.
    const struct {
        const char* what;
        int frames, slotFrames;  // 0: no slot file
        bool to;
    } cases[] = {{"no slot file", 10, 0, true}, {"two frames", 2, 6, true}, {"a two-frame slot", 10, 2, false}};
    for (const auto& c : cases) {
        ui.clear();
        // Removing both files left by the previous case lets undoSaved() and the slot check see
        // only this run.
        QFile::remove(lvtest::slotPath(tempDir.path(), 0));
        QFile::remove(temp("AnimUndo.dat"));
        animation(c.frames);
        if (c.slotFrames) lvtest::writeSlot(tempDir.path(), 0, c.slotFrames, W, H);
        frmDoors d;
        // The toggle switches the dialog to From.
        if (!c.to) d.lblToggle_Click();
        choose(d.cboDoorOptions, "Stored Animation #1");
        d.chkUndoSave->setChecked(true);
        host->clearCalls();
        host->setRecording(true);
        d.cmd_Run_Click();
        host->setRecording(false);
        EXPECT_EQ(ui.messages, QStringList{"Slot Empty"}) << c.what;
        EXPECT_TRUE(undoSaved()) << c.what;
        // The message box is the last host call, so nothing of the door runs after the report.
        EXPECT_EQ(host->calls().last(), "Quo_MessageBox(Slot Empty)") << c.what;
        EXPECT_EQ(host->calls().count("Quo_Lock"), 1) << c.what << ": the undo store's alone";
        EXPECT_TRUE(unchanged(c.frames)) << c.what;
    }

    // 4..6 runs.
    animation(10);
    // 4..6 is three frames, the smallest range accepted; with the default choices, the last frame
    // of the range becomes the swap picture.
    frmDoors d;
    range(d, 4, 6);
    ui.clear();
    d.cmd_Run_Click();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(6), swap());
}

TEST_F(frmDoorsTest, AStoredRangeRefilledByActivationIsRefusedBeforeUndoOrLock) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    frmDoors d;
    choose(d.cboDoorOptions, "Stored Animation #1");
    // Form_Activate refills the start list with every frame, so the stored bounds are gone until
    // Apply rebuilds them.
    d.Form_Activate();
    // All ten frames are listed, although a four-frame slot allows fewer starts.
    ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 9));
    d.chkUndoSave->setChecked(true);
    host->setRecording(true);
    d.cmd_Run_Click();
    // Only the stop and the message are called, with no lock, so neither an undo file nor a run
    // happens.
    EXPECT_EQ(host->calls(),
              (QStringList{"Quo_StopAnimation", "Quo_MessageBox(Animation Size Changed. Settings updated.)"}));
    // The list is rebuilt for four slot frames over ten: only starts 6 and 7.
    EXPECT_EQ(entries(d.cboFrameStart), (QStringList{"6", "7"}));
    EXPECT_FALSE(undoSaved());
    EXPECT_TRUE(unchanged(10));
}

TEST_F(frmDoorsTest, TheStoredEntryTheKindAndTheShownFramePickTheStoredDoor) {
    // "Stored Animation #3", "Vertical Door Close", From, frame end "7": VDoorCloseFromStored(7, 2).
    animation(10);
    // Slot index 2 is the one listed as "Stored Animation #3".
    lvtest::writeSlot(tempDir.path(), 2, 12, W, H);
    {
        frmDoors d;
        choose(d.cboTransitions, "Vertical Door Close");
        d.lblToggle_Click();
        choose(d.cboDoorOptions, "Stored Animation #3");
        // With From and a 12-frame slot over ten frames, the end list runs from 2 to 9.
        EXPECT_EQ(entries(d.cboFrameEnd), numbers(2, 9));
        EXPECT_EQ(d.lblStoredDesc->text(), "12 Frames, 9X5");
        choose(d.cboFrameEnd, "7");
        d.cmd_Run_Click();
    }
    const std::vector<RgbPlanes> viaDialog = frames();
    // 14 = 10 + 12 − 8: the range ending at frame 7 spans eight frames, and the slot's other four
    // frames are added.
    ASSERT_EQ(viaDialog.size(), 14u);
    // A fresh animation run straight through VDoorCloseFromStored must give the same frames, which
    // shows the dialog chose that procedure with frame 7 and slot 2.
    animation(10);
    VDoorCloseFromStored({7, 2});
    EXPECT_TRUE(frames() == viaDialog);
}

TEST_F(frmDoorsTest, HostCallsOfApplyAndUndo) {
    animation(3);
    // Starting on frame 1 shows that the host is sent back there once the run ends.
    host->model().gotoFrame(1);
    frmDoors d;
    d.chkUndoSave->setChecked(true);
    host->setRecording(true);
    d.cmd_Run_Click();
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList calls = host->calls();
    ASSERT_EQ(calls.value(0), "Quo_StopAnimation");
    // lastIndexOf skips any earlier lock taken by the undo store. With three frames, only frames 1
    // and 2 are visited and written, and the progress reads 50 and then 100, one step per written
    // frame.
    EXPECT_EQ(calls.mid(calls.lastIndexOf("Quo_Lock")),
              (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(1)"}
               << set << "quo_status(50)" << "Quo_GotoFrame(2)" << set << "quo_status(100)" << "quo_StatusClose"
               << "Quo_RestorePointer" << "Quo_Unlock" << "Quo_GotoFrame(1)" << "Quo_Refresh"));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(frame(2), swap());
    host->clearCalls();
    d.cmdUndo_Click();
    EXPECT_TRUE(unchanged(3));
    EXPECT_EQ(host->calls().last(), "Quo_Unlock") << "Undo restores only: nothing after the undo store's own end";
}

TEST_F(frmDoorsTest, AfterAStoredRunTheNextApplyOnlyReportsTheNewSize) {
    // To from frame 0 of 6 with a nine-frame slot appends three frames; the dialog still counts six.
    animation(6);
    // Over six frames from frame 0, the nine-frame slot leaves three frames to append, giving
    // nine.
    lvtest::writeSlot(tempDir.path(), 0, 9, W, H);
    host->model().gotoFrame(2);
    frmDoors d;
    choose(d.cboDoorOptions, "Stored Animation #1");
    d.cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 9);
    // The current frame stays where it was before the run, on frame 2.
    EXPECT_EQ(host->model().currentFrame(), 2);
    EXPECT_EQ(frame(0), own(0));
    EXPECT_EQ(frame(8), stored(8));

    host->clearCalls();
    host->setRecording(true);
    // The dialog still counts six frames, so this Apply only reports the new size.
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    // There is no stop and no lock this time: the message box is the only call.
    EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Animation Size Changed. Settings updated.)"});
    // The list is rebuilt for nine frames and a nine-frame slot: starts 0 to 6.
    EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 6));
}

TEST_F(frmDoorsTest, ADamagedSlotOffersNoRange) {
    animation(10);
    // The empty file sits where slot 1, "Stored Animation #2", is read from.
    QFile(lvtest::slotPath(tempDir.path(), 1)).open(QIODevice::WriteOnly);  // an empty file
    frmDoors d;
    choose(d.cboDoorOptions, "Stored Animation #2");
    EXPECT_EQ(ui.messages, QStringList{"Error when reading file"});
    EXPECT_EQ(d.cboFrameStart->count(), 0);
}

TEST_F(frmDoorsTest, AFailedStoredRunGivesTheHostAndTheDialogBackAndIsShown) {
    animation(6);
    lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
    frmDoors d;
    // From, with a six-frame slot over six frames.
    d.lblToggle_Click();
    choose(d.cboDoorOptions, "Stored Animation #1");
    lvtest::KernelSpy spy;
    spy.watch<kern::DoorMix>();
    // The spy makes DoorMix fail at the count given to failAt, so the run stops after writing only
    // part of its frames.
    spy.failAt("DoorMix", 2);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"The kernel DoorMix failed"});
    expectDialogGivenBack(d, *d.cmd_Run);
    EXPECT_EQ(frame(0), stored(0)) << "what the run wrote before it failed stays";
}
