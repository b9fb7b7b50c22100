// The diamond, iris, X and circle dialogs driven offscreen: their windows, the procedure each choice runs, the
// range test and the stored lists, the offer, the host calls of "Apply" and undo. (What every dialog of the
// panel owes is checked in tests/panel/DialogConformanceTest.cpp.)
#include "dialog/InputBox.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/circles/Circles.h"
#include "transitions/shapes/Shapes.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

namespace {

// One row per dialog: how to open it, then its four plain and four stored procedures indexed by
// cell, where cell / 2 is the kind list's index and an odd cell means the toggle was clicked to
// From; the last two fields are the expected rectangles of Label2 and the kind list, the only
// geometry that differs between forms.
struct ShapeForm {
    const char* form;
    std::function<std::unique_ptr<EffectDialog>()> open;
    PlainProcedure procedures[4];  // kind 0 To, kind 0 From, kind 1 To, kind 1 From
    StoredProcedure stored[4];     // the same cells with a stored source
    QRect label2, kinds;           // pixels
};

// The four dialogs in the order the loops walk them; frmCircles rides along with the shape forms
// because it offers the same four-cell layout of kinds and directions.
const ShapeForm kForms[] = {
    {"frmDiamonds", [] { return std::make_unique<frmDiamonds>(); },
     {DiamondOpenTo, DiamondOpenFrom, DiamondCloseTo, DiamondCloseFrom},
     {DiamondOpen2Stored, DiamondOpenFromStored, DiamondClose2Stored, DiamondCloseFromStored}, {64, 80, 185, 17},
     {104, 96, 105, 22}},
    {"frmIris", [] { return std::make_unique<frmIris>(); }, {IrisOpenTo, IrisOpenFrom, IrisCloseTo, IrisCloseFrom},
     {IrisOpenToStored, IrisOpenFromStored, IrisCloseToStored, IrisCloseFromStored}, {64, 80, 185, 17},
     {104, 96, 97, 22}},
    {"frmX", [] { return std::make_unique<frmX>(); }, {XOpenTo, XOpenFrom, XCloseTo, XCloseFrom},
     {XOpen2Stored, XOpenFromStored, XClose2Stored, XCloseFromStored}, {56, 72, 185, 17}, {104, 88, 89, 22}},
    {"frmCircles", [] { return std::make_unique<frmCircles>(); },
     {CirclesOpenTo, CirclesOpenFrom, CirclesCloseTo, CirclesCloseFrom},
     {CirclesOpenToStored, CirclesOpenFromStored, CirclesCloseToStored, CirclesCloseFromStored}, {64, 72, 185, 17},
     {116, 88, 81, 22}},
};

}  // namespace

class frmShapesTest : public lvtest::TransitionTest {
protected:
    frmShapesTest() : TransitionTest(6, 4, {250, 240, 230}) {}
    // Hands the input box an empty answer when each test ends, so the stub set in
    // TheOfferThenRenewsTheSourceMode does not answer for the next test.
    ~frmShapesTest() override { setInputBoxAnswer({}); }

    // Every frame in order, so a run through the dialog and a direct call of the procedure can be
    // compared with one equality over the whole animation.
    std::vector<RgbPlanes> frames() const {
        std::vector<RgbPlanes> all;
        for (int i = 0; i < host->model().totalFrames(); ++i) all.push_back(frame(i));
        return all;
    }
    // The undo file in the temp directory; the tests below find it after a run with chkUndoSave
    // checked.
    bool undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }
};

// Everything but Label2 and the kind list sits at the same place in all four dialogs; the second
// half checks that each form's own named lists are the very widgets behind sourceList and
// kindList.
TEST_F(frmShapesTest, TheirWindowsAndPlaces) {
    animation(3);
    for (const ShapeForm& f : kForms) {
        const auto d = f.open();
        EXPECT_EQ(d->objectName(), f.form);
        EXPECT_EQ(d->size(), QSize(312, 213)) << f.form;
        EXPECT_EQ(d->Label2->geometry(), f.label2) << f.form;
        EXPECT_EQ(d->kindList->geometry(), f.kinds) << f.form;
        EXPECT_EQ(d->kindList->objectName(), "cboTransitions") << f.form;
        EXPECT_EQ(d->sourceList->geometry(), QRect(144, 16, 161, 22)) << f.form;
        EXPECT_EQ(d->cboFrameStart->geometry(), QRect(256, 128, 49, 22)) << f.form;
        EXPECT_EQ(d->chkUndoSave->geometry(), QRect(8, 152, 89, 25)) << f.form;
        EXPECT_EQ(d->cmdCancel->geometry(), QRect(200, 184, 105, 25)) << f.form;
    }
    frmDiamonds diamonds;
    EXPECT_EQ(diamonds.cboDiamondsOptions, diamonds.sourceList);
    EXPECT_EQ(diamonds.cboTransitions, diamonds.kindList);
    frmIris iris;
    EXPECT_EQ(iris.cboIrisOptions, iris.sourceList);
    frmX x;
    EXPECT_EQ(x.cboXOptions, x.sourceList);
    frmCircles circles;
    EXPECT_EQ(circles.cboCircleOptions, circles.sourceList);
    EXPECT_EQ(circles.cboTransitions, circles.kindList);
}

// Each form, cell and source gives 32 runs, each compared against the same procedure called
// directly on a fresh animation.
TEST_F(frmShapesTest, KindAndToggleChooseThePlainOrTheStoredProcedure) {
    // Ten frames and "Stored Animation #2" of six: To lists 4..7, From 2..5; the dialog passes the shown
    // list's number and slot 1 ("Stored Animation #2", "<-----------", "Iris Close", end "4": IrisCloseFromStored
    // with (4, 1)).
    for (const ShapeForm& f : kForms)
        for (int cell = 0; cell < 4; ++cell)
            for (const bool stored : {false, true}) {
                const std::string what = std::string(f.form) + " cell " + std::to_string(cell) + (stored ? " stored" : "");
                // With ten frames and a slot of six, To offers 4..7 and From 2..5, so 5 for To and
                // 4 for From both lie in the list shown.
                const int32_t storedFrame = cell % 2 ? 4 : 5;
                animation(10);
                lvtest::writeSlot(tempDir.path(), 1, 6, W, H);
                {
                    // The dialog lives only inside this block and is gone before the frames are
                    // read and the animation is rebuilt.
                    const auto d = f.open();
                    d->kindList->setCurrentIndex(cell / 2);
                    // An odd cell is a From procedure, reached by clicking the toggle once.
                    if (cell % 2) d->lblToggle_Click();
                    if (stored) {
                        choose(d->sourceList, "Stored Animation #2");
                        // To takes its frame from the start list and From from the end list,
                        // because the toggle shows only one of them at a time.
                        choose(cell % 2 ? d->cboFrameEnd : d->cboFrameStart, QString::number(storedFrame));
                    } else {
                        choose(d->sourceList, kRedGreenChannels);
                        // Plain runs use frames 1..4 with the filtered-channels source, matching
                        // the direct call below.
                        lvtest::range(*d, 1, 4);
                    }
                    d->cmd_Run_Click();
                }
                const std::vector<RgbPlanes> viaDialog = frames();
                animation(10);
                // Slot 1 here is the dialog's "Stored Animation #2".
                if (stored) f.stored[cell]({storedFrame, 1});
                else f.procedures[cell](PlainCall(1, 4, kRedGreenChannels));
                EXPECT_TRUE(frames() == viaDialog) << what;
                // Guards against both sides doing nothing and still comparing equal.
                EXPECT_FALSE(unchanged(10)) << what << ": the run changed the animation";
                EXPECT_TRUE(ui.messages.isEmpty()) << what;
            }
}

// To from 7 with a slot of six grows ten frames to 13; the first Apply is silent, the second
// reports the new size and leaves the count at 13.
TEST_F(frmShapesTest, AfterAStoredRunThatAddedFramesApplyReportsTheNewSize) {
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
    frmDiamonds d;
    choose(d.cboDiamondsOptions, "Stored Animation #1");
    choose(d.cboFrameStart, "7");
    d.cmd_Run_Click();  // 7 + 6 frames
    ASSERT_EQ(host->model().totalFrames(), 13);
    EXPECT_TRUE(ui.messages.isEmpty());
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(host->model().totalFrames(), 13);
}

// Frames 5..6 are two and are refused with the animation untouched; 5..7 is the smallest range
// accepted.
TEST_F(frmShapesTest, ARangeOfThreeFramesRunsWithTheListsTexts) {
    animation(10);
    frmDiamonds d;
    lvtest::range(d, 5, 6);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_TRUE(unchanged(10));

    lvtest::range(d, 5, 7);
    d.cmd_Run_Click();
    const std::vector<RgbPlanes> viaDialog = frames();
    animation(10);
    // The dialog's defaults are the first kind, To and "Swap", so its run equals DiamondOpenTo
    // over 5..7.
    DiamondOpenTo(PlainCall(5, 7, kSwap));
    EXPECT_TRUE(frames() == viaDialog);
    EXPECT_EQ(frame(7), swap());
}

TEST_F(frmShapesTest, AStoredSourceNarrowsTheListsToWhatTheSlotAllows) {
    const struct {
        int slotFrames;
        QStringList to, from;
    } cases[] = {
        {4, {"6", "7"}, {"2", "3"}},
        {20, numbers(0, 7), numbers(2, 9)},
        {2, {}, {}},
    };
    for (const auto& c : cases) {
        animation(10);
        lvtest::writeSlot(tempDir.path(), 0, c.slotFrames, W, H);
        frmX d;
        choose(d.cboXOptions, "Stored Animation #1");
        EXPECT_EQ(entries(d.cboFrameStart), c.to) << c.slotFrames;
        EXPECT_EQ(d.cboFrameStart->currentIndex(), c.to.isEmpty() ? -1 : 0) << c.slotFrames;
        EXPECT_TRUE(d.cboFrameStart->isVisibleTo(&d) && !d.cboFrameEnd->isVisibleTo(&d));
        EXPECT_EQ(d.lblStoredDesc->text(), QStringLiteral("%1 Frames, 6X4").arg(c.slotFrames));
        d.lblToggle_Click();
        EXPECT_EQ(entries(d.cboFrameEnd), c.from) << c.slotFrames;
        EXPECT_EQ(d.cboFrameEnd->currentIndex(), c.from.isEmpty() ? -1 : 0) << c.slotFrames;
        // Only the empty case goes on to Apply, which must report "Slot Empty" and write no undo
        // file even with undo saving checked.
        if (!c.from.isEmpty()) continue;
        d.chkUndoSave->setChecked(true);
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
        EXPECT_FALSE(undoSaved());
    }
}

// Leaving the end list below the start pulls the start down to it (6 and 3 give start 3); leaving
// the start list above the end pushes the end up to it (7 and 2 give end 7).
TEST_F(frmShapesTest, LeavingAListKeepsTheRangeInOrder) {
    animation(10);
    frmIris d;
    lvtest::range(d, 6, 3);
    d.cboFrameEnd_Validate();
    EXPECT_EQ(d.cboFrameStart->currentText(), "3");
    lvtest::range(d, 7, 2);
    d.cboFrameStart_Validate();
    EXPECT_EQ(d.cboFrameEnd->currentText(), "7");
}

// Each case starts from an empty animation, answers the size prompt with the typed text and
// accepts the question that follows.
TEST_F(frmShapesTest, TheOfferThenRenewsTheSourceMode) {
    // Only a whole count from 2 makes an animation; the lists then follow the source chosen, a slot's range
    // for a stored one (30 frames, a slot of 4: To from 26 to 27).
    const struct {
        const char* typed;
        const char* source;
        int frames;
        QStringList starts;
    } cases[] = {
        {" 30", "Swap", 30, numbers(0, 29)}, {" 30", "Stored Animation #1", 30, {"26", "27"}},
        {"1", "Swap", 0, {}},                {"0", "Swap", 0, {}},
        {"", "Swap", 0, {}},                 {"abc", "Swap", 0, {}},
    };
    for (const auto& c : cases) {
        makeAnimation(W, H, 0);
        lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
        setInputBoxAnswer([&c](const QString&, const QString&, const QString&) { return QString(c.typed); });
        frmDiamonds d;
        choose(d.cboDiamondsOptions, c.source);
        ui.clear();
        ui.questionAnswers = {1};
        d.cmd_Run_Click();
        EXPECT_EQ(host->model().totalFrames(), c.frames) << c.typed << " " << c.source;
        EXPECT_EQ(entries(d.cboFrameStart), c.starts) << c.typed << " " << c.source;
        // For a plain source the end list moves to the last frame of the new 30, which is 29.
        if (c.frames && !isStoredEntry(c.source)) {
            EXPECT_EQ(d.cboFrameEnd->currentText(), "29");
        }
        // A refused count ("1", "0", "abc") shows a message, while an empty answer ends silently,
        // like a successful one.
        EXPECT_EQ(ui.messages.isEmpty(), c.frames > 0 || QString(c.typed).isEmpty()) << c.typed;
    }
}

// Apply stops playback first, runs XCloseFrom over 1..3 (frames 1 and 2 written, then a refresh),
// then returns to frame 4, where the host stood, and refreshes again.
TEST_F(frmShapesTest, ApplysHostCallsInOrderAndUndoShowsFrameZero) {
    animation(5);
    host->model().gotoFrame(4);
    frmX d;
    d.cboTransitions->setCurrentIndex(1);
    d.lblToggle_Click();
    lvtest::range(d, 1, 3);
    host->setRecording(true);
    d.cmd_Run_Click();  // XCloseFrom(1, 3, "Swap")
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_StopAnimation"};
    expected << "Quo_GotoFrame(1)" << set << "Quo_GotoFrame(2)" << set << "Quo_Refresh";
    expected << "Quo_GotoFrame(4)" << "Quo_Refresh";
    EXPECT_EQ(host->calls(), expected);
    EXPECT_EQ(frame(1), swap());

    // With undo saving checked the run writes the undo file; Undo then restores all five frames
    // and leaves the host on frame 0 with a final refresh.
    animation(5);
    d.chkUndoSave->setChecked(true);
    d.cmd_Run_Click();
    ASSERT_TRUE(undoSaved());
    ASSERT_FALSE(unchanged(5));
    host->clearCalls();
    d.cmdUndo->click();
    EXPECT_TRUE(unchanged(5));
    EXPECT_EQ(host->model().currentFrame(), 0);
    EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
}
