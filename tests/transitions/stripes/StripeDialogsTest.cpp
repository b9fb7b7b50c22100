// The three stripe dialogs driven offscreen: their windows, the procedure each choice runs with the sizes
// the dialog holds, their checks in their order, the kind they wait for, and undo. (What every dialog of the
// panel owes is checked in tests/panel/DialogConformanceTest.cpp.)
#include "dialog/InputBox.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stripes/PushSlideStripes.h"
#include "transitions/stripes/Stripes.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

namespace {

// One row per stripe dialog: its name and a factory that builds a new one. The dispatch test picks
// the factory by name, and the other tests loop over all three.
struct StripeForm {
    const char* name;
    std::function<std::unique_ptr<StripeDialog>()> open;
};
// Each call of the captureless lambda makes a fresh Form. Form must derive from StripeDialog so
// that unique_ptr<Form> converts to the factory's return type.
template <class Form>
StripeForm form(const char* name) {
    return {name, [] { return std::make_unique<Form>(); }};
}
// The names must match the form strings in the dispatch cases exactly; if one does not match, the
// factory is never called and the ASSERT_TRUE on the dialog fails for that case.
const StripeForm kForms[] = {form<frmStripes>("frmStripes"), form<frmPushStripes>("frmPushStripes"),
                             form<frmSlideStripes>("frmSlideStripes")};

}  // namespace

// The same picture size and swap colour as the procedures fixture, so expected frames built there
// and here agree.
class StripeDialogsTest : public lvtest::TransitionTest {
protected:
    StripeDialogsTest() : TransitionTest(63, 47, {250, 240, 230}) {}
    // Clears the input box hook when each test ends, so a hook such as the one set in the offer
    // test does not answer boxes in later tests.
    ~StripeDialogsTest() override { setInputBoxAnswer({}); }
};

TEST_F(StripeDialogsTest, TheStripeDialogsWindowAndPlaces) {
    animation(3);
    frmStripes d;
    EXPECT_EQ(d.size(), QSize(312, 231));
    // Both members point to one combo box, so choosing through either of them changes the source
    // that Apply reads.
    EXPECT_EQ(d.cboStripeOptions, d.sourceList);
    EXPECT_EQ(entries(d.cboStripeOptions), sourceListFull());
    ASSERT_EQ(d.optDirection.size(), 3u);
    EXPECT_EQ(d.optDirection[2]->text(), " Weaves");
    EXPECT_EQ(d.optDirection[2]->objectName(), "optDirection(2)");
    EXPECT_EQ(d.optDirection[1]->geometry(), QRect(8, 103, 105, 25));
    // With no option checked, Apply takes the no-kind path, which
    // WithNoKindApplyOnlyReturnsAndRefreshes checks.
    for (QRadioButton* o : d.optDirection) EXPECT_FALSE(o->isChecked()) << "no kind at opening";
    EXPECT_EQ(d.stripeSizes.lblHSize->geometry(), QRect(120, 80, 113, 17));
    EXPECT_EQ(d.stripeSizes.cmdVsize->text(), "Set Width");
    EXPECT_EQ(d.cboFrameEnd->geometry(), QRect(256, 168, 49, 22));
    EXPECT_EQ(d.cmd_Run->geometry(), QRect(8, 200, 97, 25));
}

// The push stripe dialog is taller, its rows below the preview lower, and its theme lifts each option to
// 5 twips above its size label (1315 and 1735 twips); the slide stripe dialog keeps the stripe dialog's rows.
TEST_F(StripeDialogsTest, ThePushAndSlideDialogsWindowsAndPlaces) {
    animation(3);
    frmPushStripes push;
    frmSlideStripes slide;
    EXPECT_EQ(push.windowTitle(), "Lumvane-Push Stripes");
    EXPECT_EQ(slide.windowTitle(), "Lumvane-Slide Stripes");
    EXPECT_EQ(push.size(), QSize(312, 237));
    EXPECT_EQ(slide.size(), QSize(312, 231));
    // The two dialogs are checked through the EffectDialog base, so these asserts reach only the
    // shared members. Both offer Swap, Primary Color and four slots, with Swap already chosen. The
    // stripe dialog offers the full list.
    for (EffectDialog* d : {static_cast<EffectDialog*>(&push), static_cast<EffectDialog*>(&slide)}) {
        EXPECT_EQ(entries(d->sourceList), (QStringList{"Swap", "Primary Color", "Stored Animation #1",
                                                       "Stored Animation #2", "Stored Animation #3",
                                                       "Stored Animation #4"}));
        EXPECT_EQ(d->sourceList->currentText(), "Swap");
        ASSERT_EQ(d->kindOptions.size(), 2u);
        EXPECT_EQ(d->kindOptions[0]->text(), "Horizontal Stripes");
        EXPECT_EQ(d->kindOptions[1]->text(), "Vertical Stripes");
        for (QRadioButton* o : d->kindOptions) EXPECT_FALSE(o->isChecked()) << "no kind at opening";
    }
    EXPECT_EQ(push.cboStripeOptions, push.sourceList);
    EXPECT_EQ(push.optDirection[0]->geometry(), QRect(8, 87, 105, 25));
    EXPECT_EQ(push.optDirection[1]->geometry(), QRect(8, 115, 105, 25));
    // The label's top is 88 pixels, which is 1320 twips at 15 twips per pixel. Five twips above
    // that is 1315, the option's top, cut to 87.
    EXPECT_EQ(push.stripeSizes.lblHSize->geometry(), QRect(120, 88, 113, 17));
    EXPECT_EQ(push.stripeSizes.cmdVsize->geometry(), QRect(232, 112, 65, 17));
    EXPECT_EQ(push.cboFrameEnd->geometry(), QRect(256, 174, 49, 22));
    EXPECT_EQ(push.cmd_Run->geometry(), QRect(8, 206, 97, 25));
    EXPECT_EQ(slide.optDirection[0]->geometry(), QRect(8, 75, 105, 25));
    EXPECT_EQ(slide.optDirection[1]->geometry(), QRect(8, 103, 105, 25));
    EXPECT_EQ(slide.stripeSizes.lblVSize->geometry(), QRect(120, 108, 113, 17));
    EXPECT_EQ(slide.cmd_Run->geometry(), QRect(8, 200, 97, 25));
}

// One dispatch case. kind indexes kindOptions, and to is false when the toggle has switched to
// From. source is the entry's text, last is the end frame chosen, and direct replays the same
// procedure without the dialog.
struct DispatchCase {
    const char* form;
    int kind;
    bool to;
    const char* source;
    const char* last;  // chosen in cboFrameEnd (null: as the list opens)
    std::function<void(const RunSnapshot&)> direct;  // the call "Apply" makes, with the dialog's sizes
};

TEST_F(StripeDialogsTest, KindToggleAndSourceChooseTheProcedureWithTheDialogsSizes) {
    // Ten frames and a ten-frame slot 1 and 3; the plain range 0..9; stored To from 0, From to 2 or 5.
    auto plain = [](PlainProcedure p, const char* source) {
        // Rebuilds the plain call over 0..9 with the case's source and copies only the stripe
        // sizes (own) from the dialog's snapshot. The direct run then differs from the dialog's
        // run only in who built the call.
        return [p, source](const RunSnapshot& s) {
            PlainCall c{0, 9, source};
            c.snapshot.own = s.own;
            p(c);
        };
    };
    // The slot index is zero-based, so "Stored Animation #2" is slot 1 and "#4" is slot 3. frame
    // is 0 for To, and for From it is the end the list opens at (2) or the end chosen (5).
    auto stored = [](StoredProcedure p, int32_t frame, int16_t slot) {
        return [p, frame, slot](const RunSnapshot& s) { p(StoredCall{frame, slot, s}); };
    };
    const char* const second = "Stored Animation #2";
    const char* const fourth = "Stored Animation #4";
    const DispatchCase cases[] = {
        {"frmStripes", 0, true, "Negative", nullptr, plain(HStripesTo, "Negative")},
        {"frmStripes", 0, false, "Negative", nullptr, plain(HStripesFrom, "Negative")},
        {"frmStripes", 1, true, "Negative", nullptr, plain(VStripesTo, "Negative")},
        {"frmStripes", 1, false, "Negative", nullptr, plain(VStripesFrom, "Negative")},
        {"frmStripes", 2, true, "Negative", nullptr, plain(WeaveTo, "Negative")},
        {"frmStripes", 2, false, "Negative", nullptr, plain(WeaveFrom, "Negative")},
        {"frmStripes", 0, true, second, nullptr, stored(HStripes2Stored, 0, 1)},
        {"frmStripes", 0, false, second, nullptr, stored(HStripesFromStored, 2, 1)},
        {"frmStripes", 1, true, second, nullptr, stored(VStripes2Stored, 0, 1)},
        {"frmStripes", 1, false, second, nullptr, stored(VStripesFromStored, 2, 1)},
        {"frmStripes", 2, true, second, nullptr, stored(Weave2Stored, 0, 1)},
        {"frmStripes", 2, false, second, nullptr, stored(WeaveFromStored, 2, 1)},
        {"frmPushStripes", 0, true, "Primary Color", nullptr, plain(PushHStripesTo, "Primary Color")},
        {"frmPushStripes", 0, false, "Swap", nullptr, plain(PushHStripesFrom, "Swap")},
        {"frmPushStripes", 1, true, "Swap", nullptr, plain(PushVStripesTo, "Swap")},
        {"frmPushStripes", 1, false, "Primary Color", nullptr, plain(PushVStripesFrom, "Primary Color")},
        {"frmPushStripes", 0, true, fourth, nullptr, stored(PushHStripes2Stored, 0, 3)},
        {"frmPushStripes", 0, false, fourth, "5", stored(PushHStripesFromStored, 5, 3)},
        {"frmPushStripes", 1, true, fourth, nullptr, stored(PushVStripes2Stored, 0, 3)},
        {"frmPushStripes", 1, false, fourth, "5", stored(PushVStripesFromStored, 5, 3)},
        {"frmSlideStripes", 0, true, "Swap", nullptr, plain(SlideHStripesTo, "Swap")},
        {"frmSlideStripes", 0, false, "Primary Color", nullptr, plain(SlideHStripesFrom, "Primary Color")},
        {"frmSlideStripes", 1, true, "Primary Color", nullptr, plain(SlideVStripesTo, "Primary Color")},
        {"frmSlideStripes", 1, false, "Swap", nullptr, plain(SlideVStripesFrom, "Swap")},
        {"frmSlideStripes", 0, true, fourth, nullptr, stored(SlideHStripes2Stored, 0, 3)},
        {"frmSlideStripes", 0, false, fourth, "5", stored(SlideHStripesFromStored, 5, 3)},
        {"frmSlideStripes", 1, true, fourth, nullptr, stored(SlideVStripes2Stored, 0, 3)},
        {"frmSlideStripes", 1, false, fourth, "5", stored(SlideVStripesFromStored, 5, 3)},
    };
    // Packs red in the low byte: 40 red, 80 green, 120 blue. This gives Primary Color sources a
    // colour that frame 1 cannot already have.
    host->setPrimaryColor(40 + 80 * 256 + 120 * 65536);
    for (const DispatchCase& c : cases) {
        const std::string what = std::string(c.form) + " " + std::to_string(c.kind) + (c.to ? " To " : " From ") + c.source;
        // Each case restores ten fresh frames and rewrites the ten-frame slots 1 and 3 behind
        // entries #2 and #4, so an earlier case's run cannot change this one.
        animation(10);
        for (int slot : {1, 3}) lvtest::writeSlot(tempDir.path(), slot, 10, W, H);
        RunSnapshot sizes;
        {
            // The dialog is destroyed when the block ends. The snapshot is copied out before that,
            // so the direct replay can reuse its sizes.
            std::unique_ptr<StripeDialog> d;
            for (const StripeForm& f : kForms)
                if (QLatin1String(f.name) == c.form) d = f.open();
            ASSERT_TRUE(d) << what;
            // The two clicks use the answers in order. "Set Height" gets 3 and keeps 6, and "Set
            // Width" gets 1.5 and keeps 3, twice each answer.
            ui.valueAnswers = {3, 1.5};  // HSize 6, VSize 3
            d->stripeSizes.cmdHsize->click();
            d->stripeSizes.cmdVsize->click();
            d->kindOptions[static_cast<size_t>(c.kind)]->click();
            if (!c.to) d->lblToggle_Click();
            choose(d->sourceList, c.source);
            // For a stored To, the start list over ten frames and a ten-frame slot offers only
            // 0..7.
            if (c.to && isStoredEntry(c.source)) {
                ASSERT_EQ(entries(d->cboFrameStart), numbers(0, 7)) << what;
            }
            // Only the push and slide From-stored cases choose an end, 5, which matches the frame
            // passed to their direct call.
            if (c.last) choose(d->cboFrameEnd, c.last);
            d->cmd_Run_Click();
            sizes = d->snapshot();
        }
        // The snapshot holds the doubled sizes: true reads HSize (6) and false reads VSize (3).
        ASSERT_EQ(stripeSize(sizes, true), 6);
        ASSERT_EQ(stripeSize(sizes, false), 3);
        const std::vector<RgbPlanes> viaDialog = frames();
        animation(10);
        c.direct(sizes);
        // The whole animation is compared, frame by frame, against the replay run on a fresh copy.
        EXPECT_TRUE(frames() == viaDialog) << what;
        // Checks that the run changed frame 1; otherwise two untouched animations would pass the
        // equality above.
        EXPECT_NE(frame(1), own(1)) << what << ": the run changed the animation";
        // No message box means no refusal came before the run.
        EXPECT_TRUE(ui.messages.isEmpty()) << what;
    }
}

// An answer of 4 sets only this dialog's VSize, to 8. Its HSize and the other dialogs' sizes stay
// at 2, the opening value (one pixel).
TEST_F(StripeDialogsTest, EachDialogKeepsItsOwnSizes) {
    animation(3);
    frmStripes stripes;
    frmPushStripes push;
    frmSlideStripes slide;
    ui.valueAnswers = {4};
    push.stripeSizes.cmdVsize->click();
    EXPECT_EQ(push.stripeSizes.VSize, 8);
    EXPECT_EQ(push.stripeSizes.HSize, 2);
    EXPECT_EQ(stripes.stripeSizes.VSize, 2);
    EXPECT_EQ(slide.stripeSizes.VSize, 2);
}

TEST_F(StripeDialogsTest, RefusalsComeInTheirOrderAndWriteNoUndo) {
    // emptyLists clears both frame lists. start and end of -1 leave the range as the lists opened.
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
    for (const StripeForm& f : kForms)
        for (const auto& c : cases) {
            ui.clear();
            animation(c.frames);
            const std::unique_ptr<StripeDialog> d = f.open();
            // A kind is chosen so that Apply gets past the no-kind return and reaches the checks.
            d->kindOptions[0]->click();
            lvtest::readyApply(*d, c.source, c.emptyLists, c.start, c.end);
            // Calls are cleared and recorded only around Apply, so the expected list holds just
            // the stop and the one message box.
            host->clearCalls();
            host->setRecording(true);
            d->cmd_Run_Click();
            host->setRecording(false);
            // Only one message appears before the run stops, so the check that comes first in
            // Apply decides the message. Emptied lists give "Slot Empty." even with Swap. The
            // range 3..4 holds two frames and gets the frame-count message.
            EXPECT_EQ(host->calls(),
                      (QStringList{"Quo_StopAnimation", QStringLiteral("Quo_MessageBox(%1)").arg(c.message)}))
                << f.name << ": " << c.what;
            EXPECT_TRUE(unchanged(c.frames)) << f.name << ": " << c.what;
            EXPECT_FALSE(undoSaved()) << f.name << ": " << c.what;
        }
}

TEST_F(StripeDialogsTest, WithNoKindApplyOnlyReturnsAndRefreshes) {
    for (const StripeForm& f : kForms) {
        animation(6);
        // The dialog returns to the current frame (4) before the refresh, as the expected calls
        // show.
        host->model().gotoFrame(4);
        const std::unique_ptr<StripeDialog> d = f.open();
        // Undo is checked, yet no undo file is written because no procedure runs.
        d->chkUndoSave->setChecked(true);
        host->clearCalls();
        host->setRecording(true);
        d->cmd_Run_Click();
        host->setRecording(false);
        EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_GotoFrame(4)", "Quo_Refresh"})) << f.name;
        EXPECT_TRUE(ui.messages.isEmpty()) << f.name;
        EXPECT_FALSE(undoSaved()) << f.name;
        EXPECT_TRUE(unchanged(6)) << f.name;
    }
}

TEST_F(StripeDialogsTest, TheOfferFillsThePlainRangeAndTheGuardRefusesItForASlot) {
    // The offer refills the lists without renewing the stored mode; the next "Apply" brings them back.
    makeAnimation(W, H, 0);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    // The hook returns the default text the box is given, so the offer takes its own default.
    setInputBoxAnswer([](const QString&, const QString&, const QString& text) { return text; });  // " 30"
    frmStripes d;
    d.optDirection[2]->click();
    choose(d.cboStripeOptions, "Stored Animation #1");
    // The answer 1 accepts the offer, as the growth to 30 frames shows.
    ui.questionAnswers = {1};
    d.cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 30);
    ASSERT_EQ(entries(d.cboFrameStart), numbers(0, 29));
    d.chkUndoSave->setChecked(true);
    ui.clear();
    // The second Apply refuses and refreshes the lists for the stored mode. Their entries 26 and
    // 27 are 30 - 4 and 30 - 3, the same bounds as 2..7 for ten frames and an eight-frame slot in
    // the procedures guard test.
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(entries(d.cboFrameStart), (QStringList{"26", "27"}));
    EXPECT_EQ(host->model().totalFrames(), 30);
    EXPECT_FALSE(undoSaved());
    // The refusal leaves the host unlocked and writes no undo, even with undo checked.
    EXPECT_FALSE(host->locked());
}

TEST_F(StripeDialogsTest, UndoPutsBackWhatTheStripesChanged) {
    for (const StripeForm& f : kForms) {
        animation(5);
        const std::unique_ptr<StripeDialog> d = f.open();
        d->kindOptions[1]->click();
        d->chkUndoSave->setChecked(true);
        d->cmd_Run_Click();
        // Over 0..4, a To run ends with the last frame wholly the swap picture.
        ASSERT_EQ(frame(4), swap()) << f.name;
        ASSERT_TRUE(undoSaved()) << f.name;
        d->cmdUndo->click();
        EXPECT_TRUE(unchanged(5)) << f.name;
        // The undo file is removed so that the next dialog's undoSaved check starts from no file.
        QFile::remove(temp("AnimUndo.dat"));
    }
}
