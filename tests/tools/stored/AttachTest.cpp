// The attach tool: the four sides on patterned frames, the checks that refuse a run before the undo, the
// undo of an attachment, and a run that fails part-way.
#include "tools/stored/frmAttachAnims.h"

#include "StoredToolKit.h"
#include "support/Planes.h"

using namespace lvtest;

namespace {

// Frame f of the animation and of the stored animation, every byte telling its place apart.
lv::RgbPlanes currentFrame(int32_t W, int32_t H, int f) {
    // The seeds 7f+c reach at most 65 for the ten frames tested, and storedPattern's seeds
    // 101+5f+c start at 101, so no current frame shares a seed with a stored frame.
    lv::RgbPlanes p;
    for (int c = 0; c < 3; ++c) p[c] = pattern(W, H, 7 * f + c);
    return p;
}
lv::RgbPlanes storedPattern(int32_t W, int32_t H, int f) {
    lv::RgbPlanes p;
    for (int c = 0; c < 3; ++c) p[c] = pattern(W, H, 101 + 5 * f + c);
    return p;
}

class AttachTest : public StoredToolTest {
protected:
    // The buffer is sized before load, so the frames go into a W x H picture. n must be at least
    // 1, because fs.front() becomes the shown picture.
    void patternedAnimation(int32_t W, int32_t H, int n) {
        std::vector<lv::RgbPlanes> fs;
        for (int f = 0; f < n; ++f) fs.push_back(currentFrame(W, H, f));
        host->model().newBuffer(W, H);
        host->model().load(fs.front(), fs);
    }
    // Each stored frame f is produced by the same storedPattern call that the checks use later, so
    // expected bytes can be rebuilt without reading the slot file.
    void patternedSlot(int32_t Ws, int32_t Hs, int n) {
        writeSlot(tempDir.path(), 0, n, Ws, Hs, [Ws, Hs](int f) { return storedPattern(Ws, Hs, f); });
    }
};

}  // namespace

TEST_F(AttachTest, EachSideOnTenFrames) {
    struct Case {
        int side;
        int32_t Ws, Hs, W2, H2;
        // Whether the joined picture's (x, y) shows the stored frame, and at which of its pixels.
        bool (*stored)(int32_t x, int32_t y, int32_t& sx, int32_t& sy);
        int32_t cx, cy;  // where the current frame's (0, 0) lands
    };
    // The joined size is the sum along the attached side. On the left, 50 + 100 gives a width of
    // 150, and the current frame moves right by 50. On top, 40 + 80 gives a height of 120, and the
    // current frame moves down by 40. On the right and bottom sides the current frame stays at (0,
    // 0).
    const Case cases[] = {
        {0, 50, 80, 150, 80, [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = x, sy = y, x <= 49; },
         50, 0},
        {1, 50, 80, 150, 80,
         [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = x - 100, sy = y, x >= 101; }, 0, 0},
        {2, 100, 40, 100, 120, [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = x, sy = y, y <= 39; },
         0, 40},
        {3, 100, 40, 100, 120,
         [](int32_t x, int32_t y, int32_t& sx, int32_t& sy) { return sx = x, sy = y - 80, y >= 81; }, 0, 0},
    };
    // Each case rebuilds the animation, the slot and the dialog, so no case sees the size left by
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        patternedAnimation(100, 80, 10);
        patternedSlot(c.Ws, c.Hs, 10);
        auto* d = open<lv::frmAttachAnims>();
        d->optAttachAnim[c.side]->setChecked(true);
        // Recording starts after setup and the call list is cleared, so only the run's own host
        // calls are checked below.
        host->setRecording(true);
        host->clearCalls();
        applyWith(*d, 0, false);
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
        ASSERT_EQ(frames(), 10);
        ASSERT_EQ(host->model().width(), c.W2);
        ASSERT_EQ(host->model().height(), c.H2);
        for (int f = 0; f < 10; ++f) {
            const lv::RgbPlanes cur = currentFrame(100, 80, f), st = storedPattern(c.Ws, c.Hs, f);
            int wrong = 0;
            for (int ch = 0; ch < 3; ++ch)
                for (int32_t y = 0; y <= c.H2; ++y)
                    for (int32_t x = 0; x <= c.W2; ++x) {
                        int32_t sx = 0, sy = 0;
                        // A pixel comes either from the stored frame at (sx, sy) or from the
                        // current frame shifted back by (cx, cy).
                        const uint8_t want = c.stored(x, y, sx, sy) ? st[ch].at(sx, sy) : cur[ch].at(x - c.cx, y - c.cy);
                        wrong += frame(f)[ch].at(x, y) != want;
                    }
            EXPECT_EQ(wrong, 0) << "frame " << f;
        }
        // A finished attach ends on frame 0, with a refresh as its last call.
        EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(0)", "Quo_Refresh"}));
        for (const char* call : {"Quo_Lock", "Quo_ChangePointer(11)", "Quo_StopAnimation"})
            EXPECT_FALSE(host->calls().contains(call)) << call;
        // After the run, the dialog and all three buttons take input again.
        EXPECT_TRUE(d->isEnabled() && d->cmd_Run->isEnabled() && d->cmdUndo->isEnabled() && d->cmdCancel->isEnabled());
        host->setRecording(false);
    }
}

TEST_F(AttachTest, ApplyAgainWidensOnceMoreAndUndoGivesTheOldSizeBack) {
    makeAnimation(6, 4, 3);
    slot(0, 3, 2, 4);
    auto* d = open<lv::frmAttachAnims>();
    d->optAttachAnim[1]->setChecked(true);
    // Attaching 2-wide stored frames on the right grows the width from 6 to 8. The second run
    // grows it from 8 to 10, since the height of 4 still matches.
    applyWith(*d, 0);
    EXPECT_EQ(host->model().width(), 8);
    d->cmd_Run_Click();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
    EXPECT_EQ(host->model().width(), 10);
    // The undo steps back only the latest run, from 10 to 8, not to the original 6.
    d->cmdUndo_Click();  // the undo of the second run
    EXPECT_EQ(host->model().width(), 8);
    makeAnimation(6, 4, 3);
    // Activation puts the side back to the left, so this run adds 2 again and its undo restores
    // the 6 x 4 animation with 3 frames.
    d->Form_Activate();
    applyWith(*d, 0);  // left, after the activation
    EXPECT_EQ(host->model().width(), 8);
    d->cmdUndo_Click();
    EXPECT_TRUE(unchanged(6, 4, 3));
}

TEST_F(AttachTest, MismatchesAreRefusedBeforeTheUndo) {
    struct Case {
        const char* what;
        int32_t W, H, frames;     // the animation
        int32_t Ws, Hs, stored;  // the slot
        int side;
        const char* message;
    };
    // The limit cases sum to 32767. 30000 + 2767 is too wide and 32000 + 767 is too tall, each one
    // more than the 32766 the message allows.
    const Case cases[] = {
        {"frame counts", 4, 3, 5, 4, 3, 4, 0, "Stored Animation must have same frame count as current animation in memory!"},
        {"heights, left", 4, 3, 5, 4, 2, 5, 0,
         "Stored Animation must have same height\nas animation in memory\nfor Left / Right attachments!"},
        {"heights, right", 4, 3, 5, 9, 4, 5, 1,
         "Stored Animation must have same height\nas animation in memory\nfor Left / Right attachments!"},
        {"widths, top", 4, 3, 5, 3, 3, 5, 2,
         "Stored Animation must have same width\nas animation in memory\nfor Top / Bottom attachments!"},
        {"widths, bottom", 4, 3, 5, 5, 1, 5, 3,
         "Stored Animation must have same width\nas animation in memory\nfor Top / Bottom attachments!"},
        {"too wide", 30000, 0, 2, 2767, 0, 2, 0,
         "The attached animation would be too large!\n(Width and height can be 32766 at most.)"},
        {"too tall", 0, 32000, 2, 0, 767, 2, 3,
         "The attached animation would be too large!\n(Width and height can be 32766 at most.)"},
        {"no frames", 4, 3, 0, 4, 3, 2, 0, "Must have animation in memory!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeAnimation(c.W, c.H, c.frames);
        slot(0, c.stored, c.Ws, c.Hs);
        auto* d = open<lv::frmAttachAnims>();
        d->optAttachAnim[c.side]->setChecked(true);
        // The messages are cleared per case, so the comparison holds only this run's message.
        ui.clear();
        applyWith(*d, 0);
        EXPECT_EQ(ui.messages, QStringList{c.message});
        // Each refusal comes before the undo is saved, so a refused run leaves no undo files
        // behind.
        EXPECT_FALSE(undoSaved());
        EXPECT_TRUE(unchanged(c.W, c.H, c.frames));
    }
    // The checks read the slot's header at "Apply", not what the list showed.
    makeAnimation(4, 3, 5);
    slot(0, 5, 4, 3);
    auto* listed = open<lv::frmAttachAnims>();
    // The slot is rewritten with 4 frames after the dialog listed 5. The frame-count refusal shows
    // that Apply reads the header again.
    slot(0, 4, 4, 3);
    ui.clear();
    applyWith(*listed, 0);
    EXPECT_EQ(ui.messages, QStringList{cases[0].message});
    EXPECT_TRUE(unchanged(4, 3, 5));

    // The widest picture the host takes is joined.
    makeAnimation(30000, 0, 2);
    // 30000 + 2766 = 32766, exactly the largest width accepted, so this run must pass with no
    // message.
    slot(0, 2, 2766, 0);
    auto* d = open<lv::frmAttachAnims>();
    ui.clear();
    applyWith(*d, 0, false);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
    EXPECT_EQ(host->model().width(), 32766);
}

TEST_F(AttachTest, ItsTextsAndActivationBackToTheLeft) {
    makeAnimation(4, 3, 2);
    auto* d = open<lv::frmAttachAnims>();
    EXPECT_EQ(d->windowTitle(), "Lumvane - Attach Animation To Stored Animation");
    EXPECT_EQ(d->Label1->text(),
              "Attach Current Animation to a Stored Animation\n (Must have same shared dimensions and frame count)");
    const QStringList sides = {"Attach Stored to the Left Side of Animation", "Attach Stored to the Right Side of Animation",
                               "Attach Stored to the Top of Animation", "Attach Stored to the Bottom of Animation"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d->optAttachAnim[i]->text(), sides[i]);
    EXPECT_TRUE(d->optAttachAnim[0]->isChecked());
    d->optAttachAnim[3]->setChecked(true);
    // Activation selects the left side again, whichever side was checked before.
    d->Form_Activate();
    EXPECT_TRUE(d->optAttachAnim[0]->isChecked());
}

TEST_F(AttachTest, AFailedRunIsShownAndTheDialogTakesInputAgain) {
    makeAnimation(4, 3, 3);
    slot(0, 3, 2, 3);
    auto* d = open<lv::frmAttachAnims>();
    FailingModelView failing(8);  // reading passes 3, new picture 2, then the writing
    host->setView(&failing);
    applyWith(*d, 0, false);
    // The failing view is detached right after the run, before the checks read the model.
    host->setView(nullptr);
    EXPECT_EQ(ui.messages, QStringList{"The picture could not be updated"});
    // Even a failed run gives the dialog and its buttons back.
    EXPECT_TRUE(d->isEnabled() && d->cmd_Run->isEnabled() && d->cmdUndo->isEnabled() && d->cmdCancel->isEnabled());
}
