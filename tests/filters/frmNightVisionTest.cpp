// The filter dialog frame driven offscreen on the night-vision dialog: the frame lists, the offer, a frame
// count changed in the host, "Apply" on the current picture and on a range, a failing run, "Undo".
// (What every dialog of the frame owes is checked once for all in tests/panel/FrameConformanceTest.cpp.)
#include "filters/FilterTestKit.h"
#include "filters/NightVision.h"
#include "support/DialogHelpers.h"
#include "support/InputBoxScript.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;
using lvtest::entries;
using lvtest::nightVision;
using lvtest::numbers;

// Each test builds its own animation through the fixture, and the dialog fills its frame lists
// from the host's frame count when it opens, so a count changed after opening is only noticed
// later.
class frmNightVisionTest : public lvtest::TransitionTest {
protected:
    frmNightVisionTest() : TransitionTest(3, 2, {0, 0, 0}) {}

    // With range left true the dialog runs on "Multiple Frames"; with false it stays on
    // options[0], the current picture, which is how it opens.
    std::unique_ptr<frmNightVision> open(bool range = true) {
        auto d = std::make_unique<frmNightVision>();
        if (range) d->options[1]->setChecked(true);  // "Multiple Frames"
        return d;
    }
    // A run is recognised by the host's Quo_SetRbuffer call; it reads the recorded calls, so it
    // only means something when recording was turned on before Apply, as every caller here does.
    bool ran() const { return host->calls().contains("Quo_SetRbuffer"); }

    // Scripted input boxes: answers queued before a click are taken in order, and shown collects
    // each box's title, prompt and default joined by '|'.
    lvtest::InputBoxScript input;
};

// The question about creating an animation is not asked when the dialog opens, only on Apply or
// when a list is left.
TEST_F(frmNightVisionTest, OpensWithoutAnAnimationWithEmptyListsAndNoQuestion) {
    makeAnimation(W, H, 0);
    auto d = open(false);
    EXPECT_EQ(d->cboFrameStart->count(), 0);
    EXPECT_EQ(d->cboFrameEnd->currentIndex(), -1);
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_TRUE(d->options[0]->isChecked());
    EXPECT_EQ(d->options[1]->text(), "Multiple Frames");
    EXPECT_EQ(d->chkUseAlpha->text(), "Use Alpha?");
    EXPECT_EQ(d->Label1->text(), "Creates a Nightvison goggles type effect");
    EXPECT_EQ(d->ImageBox->pixmap().size(), QSize(120, 120));
    EXPECT_FALSE(d->PreviewBox->isVisibleTo(d.get()));
    EXPECT_TRUE(d->Preview);
}

// answer is the button pressed on the question: 2 declines and no input box follows, 1 accepts and
// typed goes into the frame-count box.
struct OfferCase {
    int answer;
    QString typed;
    int frames;  // after the offer
};

// With "Multiple Frames" and no animation "Apply" offers one; whatever comes of it, nothing is filtered.
TEST_F(frmNightVisionTest, ApplyWithoutAnAnimationOffersOne) {
    // Only " 30" and "2" leave an animation behind; "1", "0", "-5" and "abc" leave none, and a
    // declined offer leaves none either.
    const OfferCase cases[] = {{2, "", 0},   {1, " 30", 30}, {1, "1", 0}, {1, "0", 0},
                               {1, "-5", 0}, {1, "abc", 0},  {1, "2", 2}};
    for (const OfferCase& c : cases) {
        makeAnimation(W, H, 0);
        auto d = open();
        ui.clear();
        input.shown.clear();
        // Queued before the click because the question is asked inside cmd_Run_Click.
        ui.questionAnswers.push_back(c.answer);
        if (c.answer != 2) input.answers << c.typed;
        host->setRecording(true);
        host->clearCalls();
        d->cmd_Run_Click();
        const std::string what = c.typed.toStdString();
        EXPECT_EQ(ui.log.value(0), "question: \nNo Animation in memory!\n\nWould you like to create an animation now?");
        EXPECT_EQ(input.shown, c.answer == 2 ? QStringList{} : QStringList{" Create new animation|Frame count| 30"})
            << what;
        EXPECT_EQ(host->model().totalFrames(), c.frames) << what;
        // An animation of n frames lists 0..n-1 with the end list on the last entry; with no
        // frames both lists are empty and c.frames - 1 gives the expected index -1.
        EXPECT_EQ(entries(d->cboFrameEnd), c.frames ? numbers(0, c.frames - 1) : QStringList{}) << what;
        EXPECT_EQ(d->cboFrameStart->currentIndex(), c.frames ? 0 : -1) << what;
        EXPECT_EQ(d->cboFrameEnd->currentIndex(), c.frames - 1) << what;
        // Even after an animation is made, that Apply only offers and filters nothing.
        EXPECT_FALSE(ran()) << what;
    }
}

// The current picture needs no frames, so it is filtered without the question.
TEST_F(frmNightVisionTest, CurrentFrameWorksWithoutAnAnimation) {
    makeAnimation(W, H, 0);
    const RgbPlanes before = host->model().current();
    auto d = open(false);
    d->cmd_Run_Click();
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(host->model().current(), nightVision(before));
}

TEST_F(frmNightVisionTest, FramesAddedAreReportedByApply) {
    animation(10);
    auto d = open();
    // Frames added after opening: Apply refills the lists to 0..11, reports the change and stops,
    // so a second Apply is needed to run.
    animation(12);
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 11));
    EXPECT_EQ(d->cboFrameEnd->currentText(), "11");
    EXPECT_FALSE(ran());
}

// Removed frames refill the lists as soon as a list is left (none left: the offer), and "Apply" still
// reports the change before it runs anything.
TEST_F(frmNightVisionTest, FramesRemovedRefillTheListsWhenAListIsLeft) {
    animation(10);
    auto d = open();
    animation(4);
    // Calling the handler stands for leaving the end list; it refills the lists without a message.
    d->cboFrameEnd_Validate();
    EXPECT_EQ(entries(d->cboFrameStart), numbers(0, 3));
    EXPECT_EQ(d->cboFrameEnd->currentText(), "3");
    EXPECT_TRUE(ui.log.isEmpty());
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_FALSE(ran());

    animation(0);
    ui.clear();
    ui.questionAnswers.push_back(2);
    // With no frames left, leaving a list asks the offer question; declining with 2 leaves the
    // list empty.
    d->cboFrameStart_Validate();
    EXPECT_EQ(ui.log, QStringList{"question: \nNo Animation in memory!\n\nWould you like to create an animation now?"});
    EXPECT_EQ(d->cboFrameStart->count(), 0);
}

TEST_F(frmNightVisionTest, TheListBeingLeftWinsWhenTheRangeCrosses) {
    animation(10);
    auto d = open();
    // Start 6 and end 2 cross; leaving the end list moves the start to 2, leaving the start list
    // moves the end to 7.
    lvtest::range(*d, 6, 2);
    d->cboFrameEnd_Validate();
    EXPECT_EQ(d->cboFrameStart->currentIndex(), 2);
    lvtest::range(*d, 7, 3);
    d->cboFrameStart_Validate();
    EXPECT_EQ(d->cboFrameEnd->currentIndex(), 7);
}

TEST_F(frmNightVisionTest, ARangeIsFilteredAndTheHostGoesBackToItsFrame) {
    animation(10);
    host->model().gotoFrame(7);
    auto d = open();
    lvtest::range(*d, 2, 5);
    host->setRecording(true);
    // Each frame's progress is (f - first) / (last - first) * 100, so for 2..5 frame 3 reports 1 /
    // 3 * 100 = 33.33.
    d->cmd_Run->click();
    EXPECT_EQ(around(host->calls()),
              (QStringList{"Quo_StopAnimation", "Quo_GotoFrame(2)", "Quo_SetProgress(0)", "Quo_GotoFrame(3)",
                           "Quo_SetProgress(33.3333333333333)", "Quo_GotoFrame(4)", "Quo_SetProgress(66.6666666666667)",
                           "Quo_GotoFrame(5)", "Quo_SetProgress(100)", "Quo_ShowScrub(7, 9)", "Quo_SetProgress(0)",
                           "Quo_GotoFrame(7)", "Quo_Refresh"}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(i), i >= 2 && i <= 5 ? nightVision(own(i)) : own(i)) << i;
    EXPECT_EQ(host->model().currentFrame(), 7);
    EXPECT_TRUE(d->cmd_Run->isEnabled());
}

// "Current Frame": the undo files first, back to the frame, then the filter with the host's own undo; the
// preview stays as the dialog opened with it.
TEST_F(frmNightVisionTest, TheCurrentFrameAfterTheUndoFiles) {
    animation(10);
    host->model().gotoFrame(3);
    auto d = open(false);
    const QImage preview = d->ImageBox->pixmap().toImage();
    d->chkUndoSave->setChecked(true);
    host->setRecording(true);
    d->cmd_Run_Click();
    const QStringList calls = around(host->calls());
    const qsizetype undo = calls.indexOf("Quo_SaveUndo");
    // mid(undo - 1) needs a call before Quo_SaveUndo, so the position must be at least 1.
    ASSERT_GT(undo, 0);
    EXPECT_EQ(calls.mid(undo - 1), (QStringList{"Quo_GotoFrame(3)", "Quo_SaveUndo", "Quo_SetProgress(0)",
                                                "Quo_SetProgress(0)", "Quo_GotoFrame(3)", "Quo_Refresh"}));
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_EQ(frame(3), nightVision(own(3)));
    // The preview keeps the picture drawn at opening and Preview stays true after the run.
    EXPECT_EQ(d->ImageBox->pixmap().toImage(), preview);
    EXPECT_TRUE(d->Preview);

    // The undo restores frame 3 from the files written before the filter.
    d->cmdUndo_Click();
    EXPECT_EQ(frame(3), own(3));
}

TEST_F(frmNightVisionTest, AFailureDuringARangeIsShownAndLeavesWhatWasWritten) {
    animation(6);
    // The third progress call, for frame 2, fails; frames 0 to 2 are already filtered, and frames
    // 3 to 5 keep their pixels.
    lvtest::FailingView view(lvtest::FailingView::Member::Progress, 3);  // after frame 2 is written
    auto d = open();
    host->setView(&view);
    d->cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{"The progress bar failed"});
    EXPECT_TRUE(d->cmd_Run->isEnabled());
    // After the failure the dialog shows the message, enables Apply again and puts the progress
    // back to 0.
    EXPECT_EQ(host->progress(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frame(i), i <= 2 ? nightVision(own(i)) : own(i)) << i;
}
