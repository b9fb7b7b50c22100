// The ping-pong tool: the reversed frames appended, the host calls of a run, the current frame after it,
// the offer, a count that changed in the host since the dialog opened, undo.
#include "support/QtPrint.h"
#include "tools/frames/FrameToolTest.h"
#include "tools/frames/PingPong.h"

#include <gtest/gtest.h>

using namespace lv;

using PingPongTest = lvtest::FrameToolTest;

TEST_F(PingPongTest, TheDialogsTexts) {
    makeAnimation(3, 2, 2);
    auto d = open<frmPingPong>();
    EXPECT_EQ(d->objectName(), "frmPingPong");
    EXPECT_EQ(d->windowTitle(), "Lumvane-Ping Pong Animation");
    EXPECT_EQ(d->Label1->text(), "This plugin appends a reversed version of the current animation which gives a "
                                 "time stop and reverse effect.");
    EXPECT_EQ(d->chkUndoSave->text(), "Save Undo");
    EXPECT_FALSE(d->chkUndoSave->isChecked());
    EXPECT_EQ(d->cmd_Run->text(), "Apply");
    EXPECT_EQ(d->cmdUndo->text(), "Undo");
    EXPECT_EQ(d->cmdCancel->text(), "Done");
}

TEST_F(PingPongTest, TheReversedFramesFollowTheAnimation) {
    struct Case {
        int frames, applies, current;
        const char* result;
    };
    for (const Case c : {Case{1, 1, 0, "0 0"}, {3, 1, 1, "0 1 2 2 1 0"}, {2, 2, 1, "0 1 1 0 0 1 1 0"}}) {
        makeAnimation(3, 2, c.frames);
        host->model().gotoFrame(c.current);
        auto d = open<frmPingPong>();
        for (int i = 0; i < c.applies; ++i) d->cmd_Run_Click();
        EXPECT_EQ(sequence(), c.result) << c.frames << " frames";
        EXPECT_EQ(host->model().currentFrame(), c.current) << "back on the frame current before";
        EXPECT_TRUE(ui.log.isEmpty());
    }
}

// Every pass inserts after the last frame as the host counts it then.
TEST_F(PingPongTest, TheHostCallsOfARun) {
    makeAnimation(3, 2, 2);
    host->model().gotoFrame(1);
    auto d = open<frmPingPong>();
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(host->calls(), QStringList({"Quo_StopAnimation", "Quo_GotoFrame(1)", "Quo_InsertFrame(1)",
                                          "Quo_GotoFrame(1)", "Quo_GotoFrame(0)", "Quo_InsertFrame(2)",
                                          "Quo_GotoFrame(0)", "Quo_GotoFrame(1)", "Quo_Refresh"}));
}

// The count is read at "Apply": an animation made in the host after the dialog opened is not offered again
// (accepting would have replaced it with copies of one frame).
TEST_F(PingPongTest, AnAnimationMadeAfterOpeningIsUsedWithoutAnOffer) {
    makeAnimation(3, 2, 0);
    auto d = open<frmPingPong>();
    EXPECT_TRUE(ui.log.isEmpty()) << "no offer while opening";
    host->model().createAnim(30);
    d->cmd_Run_Click();
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(host->model().totalFrames(), 60);
}

TEST_F(PingPongTest, WithoutAnAnimationApplyOnlyOffersOne) {
    struct Case {
        int answer;
        const char* typed;
        int frames;
    };
    const QString refused = "message: The frame count must be a whole number from 2 to 32767.";
    for (const Case c : {Case{2, nullptr, 0}, {1, " 1", 0}, {1, "abc", 0}, {1, " 4", 4}}) {
        makeAnimation(3, 2, 0);
        auto d = open<frmPingPong>();
        ui.clear();
        ui.questionAnswers = {c.answer};
        if (c.typed) input.answers << c.typed;
        host->setRecording(true);
        host->clearCalls();
        d->cmd_Run_Click();
        QStringList boxes{"question: \nNo Animation in memory!\n\nWould you like to create an animation now?"};
        if (c.typed && c.frames == 0) boxes << refused;
        EXPECT_EQ(ui.log, boxes) << c.typed;
        EXPECT_EQ(host->model().totalFrames(), c.frames) << c.typed;
        EXPECT_FALSE(host->calls().contains("Quo_Refresh")) << "the run ends with the offer";
        host->setRecording(false);
    }
}

TEST_F(PingPongTest, UndoBringsBackTheAnimationBeforeTheLastApply) {
    makeAnimation(3, 2, 3);
    auto d = open<frmPingPong>();
    d->cmd_Run_Click();
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    ASSERT_EQ(host->model().totalFrames(), 12);
    d->cmdUndo_Click();
    EXPECT_EQ(sequence(), "0 1 2 2 1 0");
    EXPECT_TRUE(ui.messages.isEmpty());
}
