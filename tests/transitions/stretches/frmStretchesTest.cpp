// The stretch dialog driven offscreen: its window, the procedure each kind, arrow and source runs, the range
// test, the lists after the offer and their refusal with a stored source, the empty lists, the host calls
// of "Apply" and undo. (What every dialog of the panel owes is checked in tests/panel/DialogConformanceTest.cpp.)
#include "core/UndoStore.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/InputBoxScript.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stretches/Stretches.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <string>

using namespace lv;
using enum Direction;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

namespace {

// The plain procedure and mode each kind runs, in list order.
struct KindRow {
    void (*plain)(const PlainCall&, int16_t);
    int16_t mode;
};
// Rows are indexed by position in the kind list, so the 18 rows match the 18 entries that
// OnlyFillKindListFillsTheKindList expects. For example, index 5 runs StretchCenter with mode 2,
// and indices 10 and 11 return to StretchCenter with modes 3 and 4.
const KindRow kRows[18] = {
    {StretchOver, 1},   {StretchOver, 2},   {StretchOver, 3}, {StretchOver, 4}, {StretchCenter, 1}, {StretchCenter, 2},
    {StretchAway, 1},   {StretchAway, 2},   {StretchAway, 3}, {StretchAway, 4}, {StretchCenter, 3}, {StretchCenter, 4},
    {Squeeze, 1},       {Squeeze, 2},       {Squeeze, 3},     {Squeeze, 4},     {Squeeze, 5},       {Squeeze, 6},
};

// Shows, at the run's first status report, whether "Undo" and "Done" take input.
struct ButtonsDuringRun : quorvelle::HostView {
    std::function<void()> check;
    // Runs the check at the first status report only. Clearing it afterwards makes later reports
    // of the same run do nothing, so the buttons are inspected only while the run is under way.
    void status(int) override {
        if (check) check();
        check = nullptr;
    }
};

}  // namespace

class frmStretchesTest : public lvtest::TransitionTest {
protected:
    frmStretchesTest() : TransitionTest(6, 4, {250, 240, 230}) {}
};

TEST_F(frmStretchesTest, ItsWindowAndPlaces) {
    // An animation has to exist before the dialog is built.
    animation(3);
    frmStretches d;
    EXPECT_EQ(d.objectName(), "frmStretches");
    EXPECT_EQ(d.size(), QSize(323, 220));
    EXPECT_EQ(d.Label2->geometry(), QRect(64, 80, 185, 17));
    EXPECT_EQ(d.cboTransitions->geometry(), QRect(64, 96, 185, 22));
    EXPECT_EQ(d.cboStretchOptions->geometry(), QRect(144, 16, 161, 22));
    // The generic list names point to the same widgets as the designer names, not to copies.
    EXPECT_EQ(d.cboStretchOptions, d.sourceList);
    EXPECT_EQ(d.cboTransitions, d.kindList);
}

// The kind list is filled at load, last, and by nothing else: the theme applied again keeps the chosen kind.
TEST_F(frmStretchesTest, OnlyFillKindListFillsTheKindList) {
    animation(6);
    frmStretches d;
    ASSERT_EQ(d.cboTransitions->count(), 18);
    EXPECT_EQ(d.cboTransitions->currentText(), "Stretch Over From Left");
    // Index 5 is picked so that a refill would visibly move the selection back to 0.
    d.cboTransitions->setCurrentIndex(5);
    d.Apply_Theme();
    EXPECT_EQ(d.cboTransitions->currentIndex(), 5);
    EXPECT_EQ(d.cboTransitions->count(), 18);
    // Unlike Apply_Theme, an explicit refill resets the selection to the first kind.
    d.Fill_Kind_List();
    EXPECT_EQ(d.cboTransitions->currentIndex(), 0);
    EXPECT_EQ(d.cboTransitions->count(), 18);
}

TEST_F(frmStretchesTest, EachKindRunsItsProcedureWithItsModeUnderEitherArrow) {
    // The colour is packed as R + 256·G + 65536·B, so this is red 30, green 20, blue 10.
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    animation(6);
    frmStretches d;
    // There are 18 kinds × 2 arrows × 2 sources, which gives 72 runs, each compared with its
    // direct procedure call.
    for (int kind = 0; kind < 18; ++kind)
        for (Direction arrow : {To, From})
            for (const QString& source : {kSwap, kPrimaryColor}) {
                const std::string what = d.cboTransitions->itemText(kind).toStdString() +
                                         (arrow == To ? " To " : " From ") + source.toStdString();
                // A fresh six-frame animation before every run gives the dialog run and the direct
                // call the same starting frames.
                animation(6);
                d.cboTransitions->setCurrentIndex(kind);
                // lblToggle_Click flips the arrow, so it is clicked only when the current
                // direction differs from the one wanted.
                if (d.direction() != arrow) d.lblToggle_Click();
                choose(d.cboStretchOptions, source);
                lvtest::range(d, 1, 4);
                d.cmd_Run_Click();
                const std::vector<RgbPlanes> viaDialog = frames();
                // The animation is rebuilt so the direct call starts from the same frames the
                // dialog run started from.
                animation(6);
                PlainCall call{1, 4, source};
                call.snapshot.direction = arrow;
                kRows[kind].plain(call, kRows[kind].mode);
                // Without this check, two runs that both leave the frames untouched would still
                // compare equal.
                EXPECT_FALSE(unchanged(6)) << what;
                EXPECT_TRUE(frames() == viaDialog) << what;
                EXPECT_TRUE(ui.messages.isEmpty()) << what;
            }
}

// The slot index is the number in the source name minus one. The frame text goes into the start
// list under To and into the end list under From.
TEST_F(frmStretchesTest, AStoredSourceRunsTheKindsStoredProcedureByTheArrowWithTheSlotByPosition) {
    const struct {
        const char* source;
        int slot;
        const char* kind;
        Direction arrow;
        const char* frame;
        StoredProcedure procedure;
    } cases[] = {
        {"Stored Animation #1", 0, "Stretch Away To Top", To, "4", StretchAwayToStored},
        {"Stored Animation #4", 3, "Stretch Over From Right", From, "5", StretchOverFromStored},
        {"Stored Animation #2", 1, "Stretch Over From Bottom", To, "2", StretchOverToStored},
        {"Stored Animation #3", 2, "Stretch Away To Left", From, "7", StretchAwayFromStored},
        {"Stored Animation #3", 2, "Squeeze Vertically To Center", From, "7", SqueezeFromStored},
        {"Stored Animation #2", 1, "Stretch Horizontally To Center", To, "3", StretchCenterToStored},
        {"Stored Animation #4", 3, "Squeeze To Top", To, "6", SqueezeToStored},
        {"Stored Animation #1", 0, "Stretch Vertically From Center", From, "2", StretchCenterFromStored},
    };
    for (const auto& c : cases) {
        animation(10);
        // The slot gets 8 frames, and stored frame k is solid red 7k, green 99, blue 3.
        lvtest::writeSlot(tempDir.path(), c.slot, 8, W, H, [this](int k) { return lvtest::solid(W, H, 7 * k, 99, 3); });
        {
            frmStretches d;
            choose(d.cboTransitions, c.kind);
            if (c.arrow == From) d.lblToggle_Click();
            choose(d.cboStretchOptions, c.source);
            choose(c.arrow == To ? d.cboFrameStart : d.cboFrameEnd, c.frame);
            d.cmd_Run_Click();
        }
        const std::vector<RgbPlanes> viaDialog = frames();
        animation(10);
        RunSnapshot snap;
        snap.direction = c.arrow;
        snap.kindText = c.kind;
        // The chosen frame text, converted to a number, becomes the stored call's frame.
        c.procedure(StoredCall{QString(c.frame).toInt(), static_cast<int16_t>(c.slot), snap});
        EXPECT_TRUE(frames() == viaDialog) << c.kind;
        EXPECT_FALSE(unchanged(10)) << c.kind;
        EXPECT_TRUE(ui.messages.isEmpty()) << c.kind;
    }
}

TEST_F(frmStretchesTest, APlainRangeNeedsThreeFrames) {
    animation(10);
    frmStretches d;
    // Frames 3 to 4 are only two frames, so the run is refused and nothing changes.
    lvtest::range(d, 3, 4);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_TRUE(unchanged(10));
    // Frames 3 to 5 make three frames, which meets the minimum.
    lvtest::range(d, 3, 5);
    d.cmd_Run_Click();  // StretchOver(3, 5, "Swap", 1)
    EXPECT_EQ(frame(3), own(3));
    EXPECT_EQ(frame(5), swap());
    // Frame 6 lies outside the range and keeps its own picture.
    EXPECT_EQ(frame(6), own(6));
}

TEST_F(frmStretchesTest, AfterTheOfferTheListsStayFullUntilApplyOrAChangeBringsThemInStep) {
    // No animation and a ten-frame slot chosen: the offer makes 30 frames and fills both lists "0" .. "29".
    // A stored run from frame 0 would need 30 stored frames: "Apply" brings the lists back to what the slot
    // allows ("20" .. "27", on "20") and refuses, before any undo file or lock; so does a change of source.
    for (bool byApply : {true, false}) {
        // The undo file is removed next so that undoSaved() reflects only what this pass does.
        makeAnimation(W, H, 0);
        QFile::remove(temp("AnimUndo.dat"));
        lvtest::writeSlot(tempDir.path(), 0, 10, W, H);
        lvtest::InputBoxScript input;
        // This is the answer given to the input box that asks for the frame count.
        input.answers = {" 30"};
        frmStretches d;
        choose(d.cboStretchOptions, "Stored Animation #1");
        d.chkUndoSave->setChecked(true);
        ui.clear();
        // This answers the offer question, which makes the run create the 30 blank frames.
        ui.questionAnswers = {1};
        d.cmd_Run_Click();
        ASSERT_EQ(host->model().totalFrames(), 30);
        EXPECT_EQ(entries(d.cboFrameStart), numbers(0, 29));
        EXPECT_EQ(entries(d.cboFrameEnd), numbers(0, 29));
        EXPECT_EQ(d.cboFrameStart->currentText(), "0");
        EXPECT_EQ(d.cboFrameEnd->currentText(), "29");
        EXPECT_FALSE(undoSaved());
        EXPECT_TRUE(ui.messages.isEmpty());

        // The blank last frame is captured so that it can be shown untouched after the refusal.
        const RgbPlanes blank = frame(0);
        host->setRecording(true);
        if (byApply) {
            d.cmd_Run_Click();
            EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
            // The refusal happens before the host is locked.
            EXPECT_FALSE(host->calls().contains("Quo_Lock"));
            EXPECT_FALSE(undoSaved());
        } else {
            // Switching to another source and back also brings the lists back in step with the
            // slot.
            choose(d.cboStretchOptions, "Swap");
            choose(d.cboStretchOptions, "Stored Animation #1");
        }
        EXPECT_EQ(entries(d.cboFrameStart), numbers(20, 27)) << byApply;
        EXPECT_EQ(d.cboFrameStart->currentText(), "20") << byApply;
        EXPECT_EQ(frame(29), blank);

        d.cmd_Run_Click();  // StretchOverToStored(20, 0): stored frame 9 whole on the last frame
        // The stored run writes into existing frames, so the total stays at 30.
        EXPECT_EQ(host->model().totalFrames(), 30);
        EXPECT_EQ(frame(29), stored(9));
        host->setRecording(false);
    }
}

TEST_F(frmStretchesTest, EmptyListsReportSlotEmptyWithoutAnUndoFile) {
    const struct {
        const char* what;
        int frames;
        bool slot;
    } cases[] = {{"no slot file", 10, false}, {"a two-frame animation under the To arrow", 2, true}};
    for (const auto& c : cases) {
        animation(c.frames);
        // Slot 1 is the file read by "Stored Animation #2".
        if (c.slot) lvtest::writeSlot(tempDir.path(), 1, 10, W, H);
        else QFile::remove(lvtest::slotPath(tempDir.path(), 1));
        frmStretches d;
        choose(d.cboStretchOptions, "Stored Animation #2");
        d.chkUndoSave->setChecked(true);
        // Clearing here leaves only the messages of this run to compare.
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Slot Empty."}) << c.what;
        EXPECT_FALSE(undoSaved()) << c.what;
        // A slot that is empty for this run leaves every frame as it was.
        EXPECT_TRUE(unchanged(c.frames)) << c.what;
    }
}

TEST_F(frmStretchesTest, ApplyTakesEveryButtonDuringTheRunAndUndoCallsNothingOfItsOwn) {
    animation(5);
    // Moving to frame 4 first makes the closing Quo_GotoFrame(4) show that the run returns to the
    // frame that was current.
    host->model().gotoFrame(4);
    frmStretches d;
    lvtest::range(d, 1, 3);
    ButtonsDuringRun view;
    bool checked = false;
    // Captures by reference so that it can read the dialog's buttons from inside status() at the
    // first report.
    view.check = [&] {
        checked = true;
        EXPECT_FALSE(d.cmd_Run->isEnabled());
        EXPECT_FALSE(d.cmdUndo->isEnabled());
        EXPECT_FALSE(d.cmdCancel->isEnabled());
    };
    host->setView(&view);
    host->setRecording(true);
    d.chkUndoSave->setChecked(true);
    d.cmd_Run_Click();  // StretchOver(1, 3, "Swap", 1)
    // The view is detached so that later status reports no longer reach it.
    host->setView(nullptr);
    EXPECT_TRUE(checked);
    // Once the run has finished, Undo and Done take input again.
    EXPECT_TRUE(d.cmdUndo->isEnabled() && d.cmdCancel->isEnabled());
    const QStringList calls = host->calls();
    EXPECT_EQ(calls.first(), "Quo_StopAnimation");
    // These are the last five host calls of the run, in order.
    EXPECT_EQ(calls.mid(calls.size() - 5),
              (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock", "Quo_GotoFrame(4)", "Quo_Refresh"}));
    ASSERT_TRUE(undoSaved());
    ASSERT_FALSE(unchanged(5));

    host->clearCalls();
    // The host calls made by the Undo button are recorded here.
    d.cmdUndo->click();
    const QStringList undoCalls = host->calls();
    EXPECT_TRUE(unchanged(5));
    // The run's changes are rebuilt so that RestoreAnimUndo starts from the same frames the button
    // did.
    animation(5);
    host->clearCalls();
    RestoreAnimUndo();
    // Equal call lists mean the button adds no host calls beyond those of RestoreAnimUndo.
    EXPECT_EQ(undoCalls, host->calls());
}
