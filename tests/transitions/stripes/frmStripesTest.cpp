// The stripe dialog driven offscreen: its window, the procedure each choice runs with the sizes it holds,
// its checks in their order, the kind it waits for, and undo. (What every dialog of the panel owes is
// checked in tests/panel/DialogConformanceTest.cpp.)
#include "dialog/InputBox.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stripes/Stripes.h"

#include <gtest/gtest.h>
#include <functional>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

// The same picture size and swap colour as the procedures fixture, so frames built in both agree.
class frmStripesTest : public lvtest::TransitionTest {
protected:
    frmStripesTest() : TransitionTest(63, 47, {250, 240, 230}) {}
    // Clears the input box hook after each test so the offer test's answer does not leak into
    // later tests.
    ~frmStripesTest() override { setInputBoxAnswer({}); }
};

TEST_F(frmStripesTest, ItsWindowAndPlaces) {
    animation(3);
    frmStripes d;
    EXPECT_EQ(d.size(), QSize(312, 231));
    // Both members are one combo box, so a choice through cboStripeOptions is what Apply reads.
    EXPECT_EQ(d.cboStripeOptions, d.sourceList);
    EXPECT_EQ(entries(d.cboStripeOptions), sourceListFull());
    ASSERT_EQ(d.optDirection.size(), 3u);
    EXPECT_EQ(d.optDirection[2]->text(), " Weaves");
    EXPECT_EQ(d.optDirection[2]->objectName(), "optDirection(2)");
    EXPECT_EQ(d.optDirection[1]->geometry(), QRect(8, 103, 105, 25));
    for (QRadioButton* o : d.optDirection) EXPECT_FALSE(o->isChecked()) << "no kind at opening";
    EXPECT_EQ(d.stripeSizes->lblHSize->geometry(), QRect(120, 80, 113, 17));
    EXPECT_EQ(d.stripeSizes->cmdVsize->text(), "Set Width");
    EXPECT_EQ(d.cboFrameEnd->geometry(), QRect(256, 168, 49, 22));
    EXPECT_EQ(d.cmd_Run->geometry(), QRect(8, 200, 97, 25));
}

struct DispatchCase {
    int kind;
    bool to;
    const char* source;
    std::function<void(const RunSnapshot&)> direct;  // the call "Apply" makes, with the dialog's sizes
};

TEST_F(frmStripesTest, KindToggleAndSourceChooseTheProcedureWithTheDialogsSizes) {
    // Ten frames and a ten-frame slot 1; the plain range 0..9; stored To from 0, From to 2.
    auto plain = [](PlainProcedure p) {
        return [p](const RunSnapshot& s) {
            // Every plain case here uses Negative over 0..9. Only the two sizes are copied from
            // the dialog's snapshot.
            PlainCall c = PlainCall::over(0, 9, kNegative);
            c.snapshot.hSize = s.hSize;
            c.snapshot.vSize = s.vSize;
            p(c);
        };
    };
    auto stored = [](StoredProcedure p, int32_t frame) {
        // Slot 1 is "Stored Animation #2". frame is 0 for To and 2, the list's opening end, for
        // From.
        return [p, frame](const RunSnapshot& s) { p(StoredCall{frame, 1, s}); };
    };
    const DispatchCase cases[] = {
        {0, true, "Negative", plain(HStripesTo)},
        {0, false, "Negative", plain(HStripesFrom)},
        {1, true, "Negative", plain(VStripesTo)},
        {1, false, "Negative", plain(VStripesFrom)},
        {2, true, "Negative", plain(WeaveTo)},
        {2, false, "Negative", plain(WeaveFrom)},
        {0, true, "Stored Animation #2", stored(HStripes2Stored, 0)},
        {0, false, "Stored Animation #2", stored(HStripesFromStored, 2)},
        {1, true, "Stored Animation #2", stored(VStripes2Stored, 0)},
        {1, false, "Stored Animation #2", stored(VStripesFromStored, 2)},
        {2, true, "Stored Animation #2", stored(Weave2Stored, 0)},
        {2, false, "Stored Animation #2", stored(WeaveFromStored, 2)},
    };
    for (const DispatchCase& c : cases) {
        const std::string what = std::to_string(c.kind) + (c.to ? " To " : " From ") + c.source;
        // Ten fresh frames and a fresh ten-frame slot 1 for each case, so earlier runs leave no
        // trace.
        animation(10);
        lvtest::writeSlot(tempDir.path(), 1, 10, W, H);
        RunSnapshot sizes;
        {
            frmStripes d;
            // Used in order by the clicks: "Set Height" keeps 2 × 3 = 6 and "Set Width" keeps 2 ×
            // 1.5 = 3.
            ui.valueAnswers = {3, 1.5};  // HSize 6, VSize 3
            d.stripeSizes->cmdHsize->click();
            d.stripeSizes->cmdVsize->click();
            d.optDirection[c.kind]->click();
            if (!c.to) d.lblToggle_Click();
            choose(d.cboStripeOptions, c.source);
            if (c.to && isStoredEntry(c.source)) ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 7)) << what;
            d.cmd_Run_Click();
            // The snapshot is copied while the dialog lives, and the block then destroys it before
            // the replay.
            sizes = d.snapshot();
        }
        ASSERT_EQ(sizes.hSize, 6);
        ASSERT_EQ(sizes.vSize, 3);
        const std::vector<RgbPlanes> viaDialog = frames();
        animation(10);
        c.direct(sizes);
        // The replay on a fresh copy must give the same frames as the dialog's run.
        EXPECT_TRUE(frames() == viaDialog) << what;
        // Without this, two untouched animations would also compare equal.
        EXPECT_NE(frame(1), own(1)) << what << ": the run changed the animation";
        EXPECT_TRUE(ui.messages.isEmpty()) << what;
    }
}

TEST_F(frmStripesTest, RefusalsComeInTheirOrderAndWriteNoUndo) {
    const struct {
        const char* what;
        int frames;
        const char* source;
        bool emptyLists;
        int start, end;
        const char* message;
    } cases[] = {
        {"no slot file", 6, "Stored Animation #1", false, -1, -1, "Slot Empty."},
        {"plain lists emptied: the empty test comes first", 6, "Swap", true, -1, -1, "Slot Empty."},
        {"two frames", 6, "Swap", false, 3, 4, "Need at least 3 frames selected!"},
    };
    for (const auto& c : cases) {
        ui.clear();
        animation(c.frames);
        frmStripes d;
        d.optDirection[0]->click();
        choose(d.cboStripeOptions, c.source);
        // The lists are emptied, or the range is set, after the source is chosen, so the choice
        // cannot refill them.
        if (c.emptyLists) {
            d.cboFrameStart->clear();
            d.cboFrameEnd->clear();
        } else if (c.start >= 0) {
            lvtest::range(d, c.start, c.end);
        }
        d.chkUndoSave->setChecked(true);
        host->clearCalls();
        host->setRecording(true);
        // Only the first failing check shows its message: emptied lists give "Slot Empty." even
        // for Swap, before the frame count is checked.
        d.cmd_Run_Click();
        host->setRecording(false);
        EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", QStringLiteral("Quo_MessageBox(%1)").arg(c.message)}))
            << c.what;
        EXPECT_TRUE(unchanged(c.frames)) << c.what;
        EXPECT_FALSE(undoSaved()) << c.what;
    }
}

TEST_F(frmStripesTest, WithNoKindApplyOnlyReturnsAndRefreshes) {
    animation(6);
    host->model().gotoFrame(4);
    frmStripes d;
    d.chkUndoSave->setChecked(true);
    // calls are not cleared here, so the expected list assumes no host call was recorded before
    // recording started.
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_GotoFrame(4)", "Quo_Refresh"}));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(undoSaved());
    EXPECT_TRUE(unchanged(6));
}

// The stored mode is not renewed after the offer, so the second Apply refuses and refills the
// lists with 26 and 27, which are 30 - 4 and 30 - 3 for the four-frame slot.
TEST_F(frmStripesTest, TheOfferFillsThePlainRangeAndTheGuardRefusesItForASlot) {
    // The offer refills the lists without renewing the stored mode; the next "Apply" brings them back.
    makeAnimation(W, H, 0);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    setInputBoxAnswer([](const QString&, const QString&, const QString& text) { return text; });  // " 30"
    frmStripes d;
    d.optDirection[2]->click();
    choose(d.cboStripeOptions, "Stored Animation #1");
    ui.questionAnswers = {1};
    // The answer 1 accepts the offer, and the animation grows to the default 30 frames the hook
    // returns.
    d.cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 30);
    ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 29));
    d.chkUndoSave->setChecked(true);
    ui.clear();
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(entries(d.cboFrameStart), (QStringList{"26", "27"}));
    EXPECT_EQ(host->model().totalFrames(), 30);
    EXPECT_FALSE(undoSaved());
    EXPECT_FALSE(host->locked());
}

TEST_F(frmStripesTest, UndoPutsBackWhatTheStripesChanged) {
    animation(5);
    frmStripes d;
    d.optDirection[1]->click();
    d.chkUndoSave->setChecked(true);
    d.cmd_Run_Click();
    // With five frames the range is 0..4, so frame 4 ends wholly the swap picture.
    ASSERT_EQ(frame(4), swap());
    ASSERT_TRUE(undoSaved());
    // Undo restores all five frames from the file written when undo was checked.
    d.cmdUndo->click();
    EXPECT_TRUE(unchanged(5));
}
