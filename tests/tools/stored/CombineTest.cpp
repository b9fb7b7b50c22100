// The combine tool: where the stored frames go, scaled stored frames, the frame list and the run's end.
#include "tools/stored/frmCombineAnims.h"

#include "StoredToolKit.h"
#include "support/DialogHelpers.h"
#include "support/Planes.h"

#include <QFocusEvent>

using namespace lvtest;

namespace {

class CombineTest : public StoredToolTest {};

// " 0" .. " n-1".
QStringList blankNumbers(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral(" %1").arg(i);
    return out;
}

}  // namespace

TEST_F(CombineTest, TheStoredFramesGoWhereTheOptionSays) {
    const int T = 4, d = 3;
    struct Case {
        int option;
        int after;  // the frame chosen in the list
        std::vector<int> order;  // frames after the run: i >= 0 the animation's frame i, -1 - k stored frame k
    };
    const Case cases[] = {
        {0, 0, {-1, -2, -3, 0, 1, 2, 3}},
        {1, 0, {0, 1, 2, 3, -1, -2, -3}},
        {2, 0, {0, -1, -2, -3, 1, 2, 3}},
        {2, T - 1, {0, 1, 2, 3, -1, -2, -3}},
        {2, 1, {0, 1, -1, -2, -3, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " after " << c.after);
        makeAnimation(4, 3, T);
        slot(2, d, 4, 3);
        auto* f = open<lv::frmCombineAnims>();
        f->optCombineAnim[c.option]->setChecked(true);
        f->cboSelectFrame->setCurrentIndex(c.after);
        host->setRecording(true);
        host->clearCalls();
        applyWith(*f, 2, false);
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join("|").toStdString();
        ASSERT_EQ(frames(), T + d);
        for (int i = 0; i < T + d; ++i) {
            const int o = c.order[static_cast<size_t>(i)];
            EXPECT_EQ(frame(i), o >= 0 ? animationFrame(4, 3, o) : storedFrame(4, 3, -1 - o)) << i;
        }
        // The run ends on the last frame, with the scrubber there; the list holds every frame.
        EXPECT_EQ(host->calls().mid(host->calls().size() - 3),
                  (QStringList{"Quo_GotoFrame(6)", "Quo_ShowScrub(6, 6)", "Quo_Refresh"}));
        EXPECT_EQ(host->model().currentFrame(), T + d - 1);
        EXPECT_EQ(entries(f->cboSelectFrame), blankNumbers(T + d));
        EXPECT_EQ(f->cboSelectFrame->currentIndex(), 0);
        for (const char* call : {"Quo_Lock", "Quo_ChangePointer(11)", "Quo_StopAnimation"})
            EXPECT_FALSE(host->calls().contains(call)) << call;
        // The next "Apply" inserts once more, without the size message.
        ui.clear();
        f->cmd_Run_Click();
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(frames(), T + 2 * d);
        host->setRecording(false);
    }
}

TEST_F(CombineTest, StoredFramesOfAnotherSizeAreScaled) {
    makeAnimation(6, 4, 2);
    slot(0, 2, 2, 9);
    auto* f = open<lv::frmCombineAnims>();
    f->optCombineAnim[1]->setChecked(true);
    applyWith(*f, 0);
    ASSERT_EQ(frames(), 4);
    EXPECT_EQ(frame(2), storedFrame(6, 4, 0));  // one colour scales to itself
    EXPECT_EQ(frame(3), storedFrame(6, 4, 1));
}

TEST_F(CombineTest, TheFrameListAndItsFocus) {
    makeAnimation(4, 3, 3);
    auto* f = open<lv::frmCombineAnims>();
    EXPECT_EQ(f->windowTitle(), "Lumvane - Combine Animation w/ Stored Animation");
    EXPECT_EQ(f->optCombineAnim[0]->text(), "Insert Stored at Beggining of Animation");
    EXPECT_TRUE(f->optCombineAnim[0]->isChecked());
    EXPECT_EQ(entries(f->cboSelectFrame), blankNumbers(3));
    EXPECT_EQ(f->cboSelectFrame->currentIndex(), 0);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(f->cboSelectFrame, &in);
    EXPECT_TRUE(f->optCombineAnim[2]->isChecked());
    // Frames added in the host: the size message refills the list.
    host->model().insertFrame(0);
    f->cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed!\nUpdating Settings"});
    EXPECT_EQ(entries(f->cboSelectFrame), blankNumbers(4));
    // Activation chooses the start again.
    f->Form_Activate();
    EXPECT_TRUE(f->optCombineAnim[0]->isChecked());
}

TEST_F(CombineTest, TheSlotIsCountedByTheHeaderReadAtApply) {
    makeAnimation(4, 3, 2);
    slot(0, 1, 4, 3);
    auto* f = open<lv::frmCombineAnims>();
    EXPECT_EQ(f->lblSlot[0]->text(), "1 Frames,  (4  X  3)");
    slot(0, 3, 4, 3);  // stored again while the dialog is open
    f->optCombineAnim[1]->setChecked(true);
    applyWith(*f, 0);
    EXPECT_EQ(frames(), 5);
}

TEST_F(CombineTest, AnAnimationWithoutFramesIsLeftAlone) {
    makeAnimation(4, 3, 0);
    slot(0, 2, 4, 3);
    auto* f = open<lv::frmCombineAnims>();
    applyWith(*f, 0);
    EXPECT_EQ(ui.messages, QStringList{"Must have animation in memory!"});
    EXPECT_EQ(frames(), 0);
    EXPECT_FALSE(undoSaved());
}
