// The sprite-sheet tool: its labels at opening, after "Apply" and after "Undo"; the sheet's tiles and the
// host calls of a run; a sheet too large refused before anything changes; a failed run shown and given back.
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"
#include "tools/frames/FrameToolTest.h"
#include "tools/frames/SpriteSheet.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;

namespace {

QStringList labels(const frmSpriteSheet& d) { return {d.lblFrames->text(), d.lblRows->text(), d.lblCols->text()}; }

}  // namespace

class SpriteSheetTest : public lvtest::FrameToolTest {
protected:
    // The sheet's byte at (x, y) in each plane: the R value of makeAnimation's frame there, or 0.
    int red(int32_t x, int32_t y) const { return host->model().current().R.at(x, y); }
    static int frameRed(int i) { return 10 * i + 1; }
};

TEST_F(SpriteSheetTest, TheDialogsTextsShowTheCountAndItsGrid) {
    makeAnimation(3, 2, 12);
    auto d = open<frmSpriteSheet>();
    EXPECT_EQ(d->objectName(), "frmSpriteSheet");
    EXPECT_EQ(d->windowTitle(), "Lumvane-Anim To Sprite Sheet");
    EXPECT_FALSE(d->Label1->text().isEmpty());
    EXPECT_EQ(labels(*d), QStringList({"Frames:  12", "Rows:  3", "Columns:  4"}));
    EXPECT_EQ(d->chkUndoSave->text(), "Save Undo");
    EXPECT_EQ(d->cmd_Run->text(), "Apply");
    EXPECT_EQ(d->cmdUndo->text(), "Undo");
    EXPECT_EQ(d->cmdCancel->text(), "Done");
    // Activation reads the count again.
    makeAnimation(3, 2, 13);
    d->Form_Activate();
    EXPECT_EQ(labels(*d), QStringList({"Frames:  13", "Rows:  4", "Columns:  4"}));
}

// Five frames of 100 x 50 on a 2 x 3 grid: each tile's last row and column fall on its neighbours, which
// overwrite them; the empty sixth cell keeps 0 but for frame 2's last row and frame 4's last column.
TEST_F(SpriteSheetTest, FiveFramesMakeTwoRowsOfThreeTiles) {
    makeAnimation(100, 50, 5);
    host->model().gotoFrame(3);
    auto d = open<frmSpriteSheet>();
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(host->calls(),
              QStringList({"Quo_StopAnimation", "Quo_NewBuffer(300, 100)", "Quo_SetRbuffer", "Quo_SetGbuffer",
                           "Quo_SetBbuffer", "Quo_RestorePointer", "Quo_Unlock", "Quo_Refresh", "Quo_GotoFrame(3)",
                           "Quo_Refresh"}));
    ASSERT_EQ(host->model().width(), 300);
    ASSERT_EQ(host->model().height(), 100);
    EXPECT_EQ(host->model().totalFrames(), 0);
    struct Pixel {
        int32_t x, y;
        int value;
    };
    for (const Pixel p : {Pixel{0, 0, frameRed(0)}, {99, 49, frameRed(0)}, {100, 0, frameRed(1)},
                          {100, 49, frameRed(1)}, {200, 0, frameRed(2)}, {300, 0, frameRed(2)}, {300, 49, frameRed(2)},
                          {0, 50, frameRed(3)}, {0, 100, frameRed(3)}, {100, 50, frameRed(4)}, {199, 100, frameRed(4)},
                          {200, 50, frameRed(4)}, {200, 100, frameRed(4)}, {201, 50, frameRed(2)},
                          {300, 50, frameRed(2)}, {201, 51, 0}, {300, 100, 0}, {250, 75, 0}})
        EXPECT_EQ(red(p.x, p.y), p.value) << p.x << ", " << p.y;
    EXPECT_EQ(host->model().current().G.at(0, 50), 32);
    EXPECT_EQ(host->model().current().B.at(250, 50), 23);
    EXPECT_EQ(labels(*d), QStringList({"Frames:  0", "Rows:  0", "Columns:  0"})) << "the new picture's";
    EXPECT_EQ(d->newTW, 300);
    EXPECT_EQ(d->newTH, 100);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->cmd_Run->isEnabled());
    EXPECT_FALSE(host->locked());
}

TEST_F(SpriteSheetTest, OneFrameGivesTheFrameItself) {
    makeAnimation(7, 5, 1);
    const RgbPlanes frame = host->model().frameRef(0);
    auto d = open<frmSpriteSheet>();
    d->cmd_Run_Click();
    EXPECT_EQ(host->model().current(), frame);
    EXPECT_EQ(host->model().totalFrames(), 0);
}

TEST_F(SpriteSheetTest, UndoBringsBackTheAnimationAndItsLabels) {
    makeAnimation(4, 3, 12);
    auto d = open<frmSpriteSheet>();
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    ASSERT_EQ(host->model().width(), 16);
    d->cmdUndo_Click();
    EXPECT_EQ(sequence(), "0 1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(host->model().width(), 4);
    EXPECT_EQ(labels(*d), QStringList({"Frames:  12", "Rows:  3", "Columns:  4"}));
    EXPECT_EQ(d->tw, 4);
    EXPECT_EQ(d->th, 3);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// 5 frames 11000 wide would make a sheet 33000 wide: refused before the undo is saved.
TEST_F(SpriteSheetTest, ASheetTooLargeIsRefusedBeforeAnythingChanges) {
    makeAnimation(11000, 2, 5);
    auto d = open<frmSpriteSheet>();
    d->chkUndoSave->setChecked(true);
    d->cmd_Run_Click();
    EXPECT_EQ(ui.messages,
              QStringList{"The sprite sheet of 2 rows of 3 frames would be 33000 x 4 pixels: too large for one picture."});
    EXPECT_EQ(sequence(), "0 1 2 3 4");
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_TRUE(d->isEnabled());
}

TEST_F(SpriteSheetTest, WithoutAnAnimationApplyOnlyOffersOne) {
    makeAnimation(3, 2, 0);
    auto d = open<frmSpriteSheet>();
    EXPECT_EQ(labels(*d), QStringList({"Frames:  0", "Rows:  0", "Columns:  0"}));
    ui.questionAnswers = {2};
    d->cmd_Run_Click();
    EXPECT_EQ(ui.log, QStringList{"question: \nNo Animation in memory!\n\nWould you like to create an animation now?"});
    EXPECT_EQ(host->model().width(), 3);
}

TEST_F(SpriteSheetTest, AFailedRunIsShownAndGivesTheDialogBack) {
    makeAnimation(3, 2, 4);
    auto d = open<frmSpriteSheet>();
    lvtest::FailingView view(lvtest::FailingView::Member::Refresh, 1);
    host->setView(&view);
    d->cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{view.message()});
    EXPECT_TRUE(d->isEnabled());
    EXPECT_TRUE(d->cmd_Run->isEnabled());
}
