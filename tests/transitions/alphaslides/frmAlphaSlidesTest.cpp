// The alpha slide dialog driven offscreen on a 10 x 6 picture whose alpha varies across it: the procedure
// each choice runs, its checks in their order, the stored lists and the guard before a stored run, the host
// calls of "Apply" and undo, a stored run's aftermath.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/InputBoxScript.h"
#include "support/OverlayDialogChecks.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/alphaslides/AlphaFixture.h"
#include "transitions/alphaslides/AlphaSlides.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

class frmAlphaSlidesTest : public lvtest::WithAlpha<lvtest::OverlayDialogTest> {
protected:
    // Every pixel has its own alpha, 0 among them, so no two procedures leave the same frames.
    frmAlphaSlidesTest() { alpha = [this] { return lvtest::pattern(W, H); }; }

    bool undoSaved() const { return QFile::exists(temp("AnimUndo.dat")); }
};

TEST_F(frmAlphaSlidesTest, KindDirectionAndSourceChooseTheAlphaSlide) {
    const struct {
        PlainProcedure to, from;
        StoredProcedure toStored, fromStored;
    } kinds[] = {
        {ASlideInFromLeftTo, ASlideInFromLeftFrom, ASlideInFromLeft2Stored, ASlideInFromLeftFromStored},
        {ASlideOut2LeftTo, ASlideOut2LeftFrom, ASlideOut2Left2Stored, ASlideOut2LeftFromStored},
        {ASlideInFromRightTo, ASlideInFromRightFrom, ASlideInFromRight2Stored, ASlideInFromRightFromStored},
        {ASlideOut2RightTo, ASlideOut2RightFrom, ASlideOut2Right2Stored, ASlideOut2RightFromStored},
        {ASlideInFromTopTo, ASlideInFromTopFrom, ASlideInFromTop2Stored, ASlideInFromTopFromStored},
        {ASlideOut2TopTo, ASlideOut2TopFrom, ASlideOut2Top2Stored, ASlideOut2TopFromStored},
        {ASlideInFromBottomTo, ASlideInFromBottomFrom, ASlideInFromBottom2Stored, ASlideInFromBottomFromStored},
        {ASlideOut2BottomTo, ASlideOut2BottomFrom, ASlideOut2Bottom2Stored, ASlideOut2BottomFromStored},
    };
    // Stored To lists 0..2 and From 2..5 over six frames and six stored ones; the first entry is chosen.
    for (int k = 0; k < 8; ++k) {
        const auto& p = kinds[k];
        const std::string kind = "kind " + std::to_string(k);
        expectApplyRuns<frmAlphaSlides>(k, true, "Swap", [&] { p.to(PlainCall(0, 5, kSwap)); }, kind + " To");
        expectApplyRuns<frmAlphaSlides>(k, false, "Swap", [&] { p.from(PlainCall(0, 5, kSwap)); },
                                        kind + " From");
        expectApplyRuns<frmAlphaSlides>(k, true, "Stored Animation #1", [&] { p.toStored({0, 0}); },
                                        kind + " 2Stored");
        expectApplyRuns<frmAlphaSlides>(k, false, "Stored Animation #1", [&] { p.fromStored({2, 0}); },
                                        kind + " FromStored");
    }
}

TEST_F(frmAlphaSlidesTest, TheChosenRangeAndColourReachTheProcedureOnce) {
    // "Slide Out To Top", "<-----------", "Primary Color", frames 3..9 of 11: what one call of
    // ASlideOut2TopFrom(3, 9, "Primary Color") leaves. A second call would blend the colour in again.
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    animation(11);
    {
        frmAlphaSlides d;
        choose(d.cboTransitions, "Slide Out To Top");
        d.lblToggle_Click();
        choose(d.cboSlideOptions, "Primary Color");
        lvtest::range(d, 3, 9);
        d.cmd_Run_Click();
    }
    const std::vector<RgbPlanes> viaDialog = frames();
    animation(11);
    ASlideOut2TopFrom(PlainCall(3, 9, kPrimaryColor));
    EXPECT_TRUE(frames() == viaDialog);
    EXPECT_EQ(frame(2), own(2));
    EXPECT_NE(frame(3), own(3));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(frmAlphaSlidesTest, EmptyListsAreRefusedBeforeTooShortARange) {
    const lvtest::Refusal cases[] = {
        {"two frames", 2, "Swap", true, 0, false, -1, -1, "Need at least 3 frames selected!"},
        {"Swap over 0..1", 6, "Swap", false, 0, false, 0, 1, "Need at least 3 frames selected!"},
        {"plain lists emptied", 6, "Primary Color", true, 0, true, -1, -1, "Slot Empty."},
        {"no slot file", 6, "Stored Animation #1", false, 0, false, -1, -1, "Slot Empty."},
        {"a slot too short for To", 6, "Stored Animation #1", true, 3, false, -1, -1, "Slot Empty."},
    };
    for (const lvtest::Refusal& r : cases) expectRefused<frmAlphaSlides>(r);
}

TEST_F(frmAlphaSlidesTest, StoredListsKeepFourFramesToTheEndAndThreeFromTheStart) {
    // T = 10: To offers max(0, 10 - F) .. 6, From 2 .. min(10, F) - 1, the first entry chosen.
    const struct {
        int F;
        QStringList to, from;
    } cases[] = {{4, {"6"}, {"2", "3"}}, {30, numbers(0, 6), numbers(2, 9)}, {3, {}, {"2"}}, {2, {}, {}}};
    for (const auto& c : cases) {
        animation(10);
        lvtest::writeSlot(tempDir.path(), 3, c.F, W, H);
        frmAlphaSlides d;
        choose(d.cboSlideOptions, "Stored Animation #4");
        EXPECT_EQ(entries(d.cboFrameStart), c.to) << c.F;
        EXPECT_EQ(d.cboFrameStart->currentText(), c.to.value(0)) << c.F;
        d.lblToggle_Click();
        EXPECT_EQ(entries(d.cboFrameEnd), c.from) << c.F;
        EXPECT_EQ(d.cboFrameEnd->currentText(), c.from.value(0)) << c.F;
    }
}

TEST_F(frmAlphaSlidesTest, AnyRangeRefilledUnderAStoredSourceIsRefusedBeforeUndoOrLock) {
    // The lists come back with every frame while a slot stays chosen: after the offer made an animation, after
    // an activation, after leaving a list once the animation shrank (where the count found changed stops
    // "Apply" first). Run as they stand, To from 0 would read past the slot or leave fewer than four frames,
    // From to 9 would start before frame 0.
    enum class Refill { Offer, Activation, Validate };
    const struct {
        const char* what;
        Refill refill;
        bool to;
        int slotFrames;
        QStringList stored;  // the shown list once the guard has brought it back
    } cases[] = {
        {"offer", Refill::Offer, true, 12, numbers(18, 26)},
        {"activation", Refill::Activation, false, 4, {"2", "3"}},
        {"validate", Refill::Validate, true, 12, {}},
    };
    for (const auto& c : cases) {
        QFile::remove(temp("AnimUndo.dat"));
        animation(c.refill == Refill::Offer ? 0 : 10);
        lvtest::writeSlot(tempDir.path(), 0, c.slotFrames, W, H);
        lvtest::InputBoxScript input;
        frmAlphaSlides d;
        if (!c.to) d.lblToggle_Click();
        choose(d.cboSlideOptions, "Stored Animation #1");
        d.chkUndoSave->setChecked(true);
        switch (c.refill) {
            case Refill::Offer:
                ui.questionAnswers = {1};
                input.answers << " 30";
                d.cmd_Run_Click();
                ASSERT_EQ(host->model().totalFrames(), 30) << "the offer runs nothing";
                break;
            case Refill::Activation: d.Form_Activate(); break;
            case Refill::Validate:
                animation(3);
                d.cboFrameStart_Validate();
                break;
        }
        QComboBox* shown = c.to ? d.cboFrameStart : d.cboFrameEnd;
        ASSERT_EQ(shown->currentIndex(), c.to ? 0 : shown->count() - 1) << c.what << ": every frame listed";
        const std::vector<RgbPlanes> before = frames();
        host->setRecording(true);
        host->clearCalls();
        ui.clear();
        d.cmd_Run_Click();
        host->setRecording(false);
        QStringList calls{"Quo_MessageBox(Animation Size Changed. Settings updated.)"};
        if (c.refill != Refill::Validate) calls.prepend("Quo_StopAnimation");
        EXPECT_EQ(host->calls(), calls) << c.what;
        EXPECT_EQ(entries(shown), c.stored) << c.what;
        EXPECT_FALSE(undoSaved()) << c.what;
        EXPECT_TRUE(frames() == before) << c.what;
    }
}

TEST_F(frmAlphaSlidesTest, HostCallsOfApplyAndUndo) {
    // Both ends of the range composed: the source in place, seen through the alpha, on frame 2.
    expectApplyAndUndo<frmAlphaSlides>(0, [this] { EXPECT_NE(frame(2), own(2)); });
}

TEST_F(frmAlphaSlidesTest, AfterAStoredRunTheNextApplyOnlyReportsTheNewSize) {
    expectNextApplyOnlyReportsTheNewSize<frmAlphaSlides>();
}
