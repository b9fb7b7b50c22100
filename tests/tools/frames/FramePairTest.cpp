// The frame swapper and the frame copier: their texts, the pair chosen through the value box, the checks
// of "Apply" and their messages, the workers' host calls, a dialog opened without an animation, undo.
#include "core/FormHost.h"
#include "support/AddressSpaceLimit.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "tools/frames/FrameToolTest.h"
#include "tools/frames/FramePair.h"

#include <QFile>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace lv;

namespace {

const QString kSizeChangedText = QStringLiteral("Animation Size Changed. Settings updated.");
const QString kOffer = QStringLiteral("question: \nNo Animation in memory!\n\nWould you like to create an animation now?");

// A click of the mouse on a label, as the user makes it.
void click(QWidget* w) {
    // The press carries the left button in its buttons state and the release carries none, as Qt
    // reports the state after each event.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

// The labels' texts for a pair.
QStringList labels(const FramePairDialog& d) {
    return {d.lblFrameSelected[0]->text(), d.lblFrameSelected[1]->text()};
}

}  // namespace

// Its choose queues two value box answers, which the two label handlers take one each, then clears
// the log so later checks see only what follows.
class FramePairTest : public lvtest::FrameToolTest {
protected:
    // Chooses both frames through the value box.
    void choose(FramePairDialog& d, int first, int second) {
        ui.valueAnswers = {static_cast<double>(first), static_cast<double>(second)};
        d.lblFrameSelected_Click(0);
        d.lblFrameSelected_Click(1);
        ui.clear();
    }
};

TEST_F(FramePairTest, TheTwoFormsAndTheirTexts) {
    makeAnimation(3, 2, 10);
    struct Expected {
        std::unique_ptr<FramePairDialog> d;
        const char *form, *caption, *description, *arrow;
        QStringList labels, prompts;
    };
    // A 10-frame animation opens with the first frame and the last (9) chosen, which the labels
    // show in each form's wording.
    Expected cases[] = {
        {open<frmFrameSwap>(), "frmFrameSwap", "Lumvane-Swap Frames", "Swap any 2 Frames with each other", "<----->",
         {"Frame 0", "Frame 9"}, {"value: Select Frame 1 [0..9]", "value: Select Frame 2 [0..9]"}},
        {open<frmFrameCopy>(), "frmFrameCopy", "Lumvane-Frame Copier", "Copy one frame over to another",
         "------------->", {"Source Frame: 0", "Destination Frame: 9"},
         {"value: Select Source Frame [0..9]", "value: Select Destination Frame [0..9]"}},
    };
    for (Expected& e : cases) {
        FramePairDialog& d = *e.d;
        EXPECT_EQ(d.objectName(), e.form);
        EXPECT_EQ(d.windowTitle(), e.caption);
        EXPECT_EQ(d.Label1->text(), e.description);
        EXPECT_EQ(d.Label2->text(), e.arrow);
        EXPECT_EQ(labels(d), e.labels);
        EXPECT_TRUE(d.lblFrameSelected[0]->isEnabled() && d.lblFrameSelected[1]->isEnabled());
        EXPECT_EQ(d.chkUndoSave->text(), "Save Undo");
        EXPECT_FALSE(d.chkUndoSave->isChecked());
        EXPECT_EQ(d.cmd_Run->text(), "Apply");
        EXPECT_EQ(d.cmdUndo->text(), "Undo");
        EXPECT_EQ(d.cmdCancel->text(), "Done");
        EXPECT_FALSE(d.cboFrameStart->isVisibleTo(&d)) << "no frame lists";
        // Both boxes are answered -1, the cancel, so the prompts are logged and the pair stays as
        // it was.
        ui.valueAnswers = {-1, -1};
        d.lblFrameSelected_Click(0);
        d.lblFrameSelected_Click(1);
        EXPECT_EQ(ui.log, e.prompts);
        ui.clear();
    }
}

// The answer is rounded to the nearest frame, halves to even; -1 (the box's cancel) and the frame already
// chosen change nothing.
TEST_F(FramePairTest, TheValueBoxChoosesAFrame) {
    makeAnimation(3, 2, 10);
    auto d = open<frmFrameSwap>();
    struct Case {
        double answer;
        int32_t frame1;
    };
    // Traced: 2.5 gives 2 and 3.5 gives 4 (halves to even), 6.49 gives 6, then -1 and 6 leave 6,
    // 0.5 gives 0, and 9 the last frame.
    for (const Case c : {Case{2.5, 2}, {3.5, 4}, {6.49, 6}, {-1, 6}, {6, 6}, {0.5, 0}, {9, 9}}) {
        ui.valueAnswers = {c.answer};
        d->lblFrameSelected_Click(0);
        EXPECT_EQ(d->Frame1, c.frame1) << c.answer;
        EXPECT_EQ(d->lblFrameSelected[0]->text(), QStringLiteral("Frame %1").arg(c.frame1)) << c.answer;
    }
    // Only the first label was asked each time, so the second frame is still the last one it
    // opened with.
    EXPECT_EQ(d->Frame2, 9);
    ui.valueAnswers = {5};
    click(d->lblFrameSelected[1]);
    EXPECT_EQ(d->Frame2, 5) << "a click on the label asks";
}

TEST_F(FramePairTest, SwappingExchangesTwoFramesWithTheHostCallsInOrder) {
    makeAnimation(3, 2, 10);
    auto d = open<frmFrameSwap>();
    choose(*d, 3, 7);
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(sequence(), "0 1 2 7 4 5 6 3 8 9");
    // Both frames are visited to read them, then each is visited again and its three planes are
    // written with the other's picture; the last write leaves frame 7 current.
    EXPECT_EQ(host->calls(),
              QStringList({"Quo_StopAnimation", "Quo_GotoFrame(3)", "Quo_GotoFrame(7)", "Quo_GotoFrame(3)",
                           "Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer", "Quo_GotoFrame(7)", "Quo_SetRbuffer",
                           "Quo_SetGbuffer", "Quo_SetBbuffer"}));
    EXPECT_EQ(host->model().currentFrame(), 7);
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(labels(*d), QStringList({"Frame 3", "Frame 7"})) << "the pair stays for the next Apply";
    // The same pair kept, a second Apply swaps the two frames back.
    d->cmd_Run_Click();
    EXPECT_EQ(sequence(), "0 1 2 3 4 5 6 7 8 9");
}

// A swap into a frame that still shares the animation's picture needs no copy of that picture: with room for the
// two frames read and not for a third picture, both frames are swapped whole (the first is never left showing the
// second for want of memory for the other).
TEST_F(FramePairTest, ASwapWithRoomForTheTwoFramesReadIsDoneWhole) {
    // The case needs a real cap on the address space, which is not available under the sanitizers.
    if (!lvtest::ADDRESS_SPACE_LIMIT_WORKS) GTEST_SKIP() << "no address-space limit under the sanitizers";
    constexpr int32_t kSide = 1999;  // planes of 4 MB
    // The three frames made next equal the current picture (1, 2, 3); only frame 0 is then given
    // its own (4, 5, 6).
    host->model().newBuffer(kSide, kSide);
    host->model().setCurrent(lvtest::solid(kSide, kSide, 1, 2, 3));
    host->model().createAnim(3);
    host->model().setFrame(lvtest::solid(kSide, kSide, 4, 5, 6), 0);
    {
        lv::givePlaneBlocksBack();
        // 29 << 20 is 30,408,704 bytes; the cap holds only inside this block, so the checks below
        // run without it.
        lvtest::AddressSpaceLimit limit(uint64_t{29} << 20);
        // Called directly rather than through a dialog, so no undo is saved and no dialog memory
        // counts against the cap.
        SwapFrames(0, 2);
    }
    EXPECT_EQ(host->model().frameRef(0), lvtest::solid(kSide, kSide, 1, 2, 3));
    EXPECT_EQ(host->model().frameRef(2), lvtest::solid(kSide, kSide, 4, 5, 6));
    // Frame 1, not part of the swap, must still hold the shared picture.
    EXPECT_EQ(host->model().frameRef(1), lvtest::solid(kSide, kSide, 1, 2, 3));
}

TEST_F(FramePairTest, CopyingPutsTheSourceOverTheDestination) {
    makeAnimation(3, 2, 10);
    auto d = open<frmFrameCopy>();
    choose(*d, 3, 7);
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(sequence(), "0 1 2 3 4 5 6 3 8 9");
    // A copy reads only the source and writes only the destination, with no second write back as a
    // swap has.
    EXPECT_EQ(host->calls(), QStringList({"Quo_StopAnimation", "Quo_GotoFrame(3)", "Quo_GotoFrame(7)",
                                          "Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"}));
    EXPECT_EQ(host->model().currentFrame(), 7);
}

TEST_F(FramePairTest, ApplysChecksAndTheirMessages) {
    struct Case {
        const char* what;
        int frames;                              // the animation the dialog opens on
        std::function<void(frmFrameSwap&)> act;  // before "Apply"
        QStringList messages;
        QStringList labelsAfter;
    };
    // Traced: one frame opens with 0 and 0, the same frame twice; frames added or removed in the
    // host reset the pair to 0 and the new last frame (11 of 12, or -1 with none); a frame set
    // past 9 is reset to 0 and 9.
    const Case cases[] = {
        {"the same frame twice", 10, [this](frmFrameSwap& d) { choose(d, 4, 4); }, {"Please Select Two Different Frames"},
         {"Frame 4", "Frame 4"}},
        {"one frame", 1, [](frmFrameSwap&) {}, {"Please Select Two Different Frames"}, {"Frame 0", "Frame 0"}},
        {"frames added in the host", 10, [this](frmFrameSwap& d) {
             choose(d, 3, 7);
             makeAnimation(3, 2, 12);
         },
         {kSizeChangedText}, {"Frame 0", "Frame 11"}},
        {"a frame beyond the last", 10, [](frmFrameSwap& d) { d.Frame2 = 10; }, {kSizeChangedText}, {"Frame 0", "Frame 9"}},
        {"the animation deleted", 10, [this](frmFrameSwap&) { host->model().newBuffer(3, 2); }, {kSizeChangedText},
         {"Frame 0", "Frame -1"}},
    };
    for (const Case& c : cases) {
        makeAnimation(3, 2, c.frames);
        auto d = open<frmFrameSwap>();
        c.act(*d);
        const QString before = sequence();
        ui.clear();
        d->cmd_Run_Click();
        EXPECT_EQ(ui.messages, c.messages) << c.what;
        EXPECT_EQ(labels(*d), c.labelsAfter) << c.what;
        // The labels stay enabled after each refusal, even when the animation is gone, so Apply
        // can be pressed again.
        EXPECT_TRUE(d->lblFrameSelected[0]->isEnabled() && d->lblFrameSelected[1]->isEnabled()) << c.what;
        // No case changes any frame.
        EXPECT_EQ(sequence(), before) << c.what;
    }
}

// The next "Apply" after the animation went offers to create one.
TEST_F(FramePairTest, AfterTheAnimationIsDeletedTheNextApplyOffersOne) {
    makeAnimation(3, 2, 10);
    auto d = open<frmFrameCopy>();
    host->model().newBuffer(3, 2);
    ui.clear();
    d->cmd_Run_Click();
    // Answer 2 declines the offer, as in the next case, where 1 accepts it.
    ui.questionAnswers = {2};
    d->cmd_Run_Click();
    // The first Apply only reports the changed size and the second offers; neither changes the
    // labels from 0 and -1.
    EXPECT_EQ(ui.log, QStringList({"message: " + kSizeChangedText, kOffer}));
    EXPECT_EQ(labels(*d), QStringList({"Source Frame: 0", "Destination Frame: -1"}));
}

TEST_F(FramePairTest, OpenedWithoutAnAnimationItOffersOneAtOnce) {
    for (const bool create : {false, true}) {
        makeAnimation(3, 2, 0);
        ui.clear();
        ui.questionAnswers = {create ? 1 : 2};
        // Accepting takes the frame count from the input box; the leading space is part of the
        // typed answer.
        if (create) input.answers << " 30";
        auto d = open<frmFrameCopy>();
        EXPECT_EQ(ui.log, QStringList{kOffer});
        EXPECT_EQ(host->model().totalFrames(), create ? 30 : 0);
        EXPECT_EQ(labels(*d), create ? QStringList({"Source Frame: 0", "Destination Frame: 29"})
                                     : QStringList({"Source Frame: 0", "Destination Frame: 0"}));
        // Declined, both labels are disabled until an animation exists.
        EXPECT_EQ(d->lblFrameSelected[0]->isEnabled(), create);
        EXPECT_EQ(d->lblFrameSelected[1]->isEnabled(), create);
        if (!create) {
            click(d->lblFrameSelected[0]);  // asks nothing: no value box answer is queued
            // Offered again, and nothing else, until an animation exists.
            ui.clear();
            ui.questionAnswers = {2};
            d->cmd_Run_Click();
            EXPECT_EQ(ui.log, QStringList{kOffer});
        }
    }
}

TEST_F(FramePairTest, UndoBringsBackTheFramesBeforeTheSwap) {
    makeAnimation(3, 2, 10);
    auto d = open<frmFrameSwap>();
    choose(*d, 0, 9);
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    ASSERT_EQ(sequence(), "9 1 2 3 4 5 6 7 8 0");
    // With Save Undo checked, Apply writes the undo file to the temporary folder before swapping.
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    d->cmdUndo_Click();
    EXPECT_EQ(sequence(), "0 1 2 3 4 5 6 7 8 9");
    // Undo leaves its button enabled.
    EXPECT_TRUE(d->cmdUndo->isEnabled());
    EXPECT_TRUE(ui.messages.isEmpty());
}
