// Focus in and out: the passes of every frame read from the kernel binding, the progress of a run, the blur
// through the alpha plane, and the dialog's direction, offer and second showing.
#include "filters/FilterTestKit.h"
#include "filters/Focus.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

using Passes = std::map<int32_t, int>;

// Frames from, from + 1, ... with the passes given in order.
Passes passes(int32_t from, std::vector<int> counts) {
    // Numbers the counts by consecutive frames, so passes(1, {16, 31}) gives frame 1 16 passes and
    // frame 2 31.
    Passes out;
    for (int n : counts) out[from++] = n;
    return out;
}

}  // namespace

class FocusTest : public lvtest::TransitionTest {
protected:
    FocusTest() : TransitionTest(3, 3, {0, 0, 0}) {}

    // Every frame patterned, so that a blur shows.
    void patternedFrames(int n) {
        host->model().newBuffer(W, H);
        host->model().load(lvtest::patterned(W, H),
                           std::vector<RgbPlanes>(static_cast<size_t>(n), lvtest::patterned(W, H)));
    }
    // An animation of last + 2 frames leaves at least one frame after the range, so a run that
    // strays past last shows up as an extra entry in the map.
    Passes run(void (*focus)(const RunSnapshot&), int32_t first, int32_t last) {
        animation(last + 2);
        lvtest::KernelSpy spy;
        spy.watch<kern::LumvaneBlurPasses>();
        focus(RunSnapshot::forRange(first, last));
        // each frame's box blurs in one call: its passes, then 0 for the box
        Passes out;
        for (const lvtest::KernelCall& c : spy.calls) {
            EXPECT_EQ(c.scalars.at(1), 0) << c.frame;
            EXPECT_EQ(out.count(c.frame), 0u) << c.frame;
            out[c.frame] = static_cast<int>(c.scalars.at(0));
        }
        return out;
    }
};

// FocusOut leaves the first frame alone and rises to 31 passes on the last; FocusIn mirrors it,
// starting at 31 on the first and leaving the last alone. For 0..2: out gives frames 1, 2 16 and
// 31 passes, in gives frames 0, 1 31 and 16.
TEST_F(FocusTest, PassesGrowTowardTheBlurredEnd) {
    std::vector<int> halves, threes, ones;
    for (int f = 1; f <= 60; ++f) halves.push_back(f / 2 + 1);  // 1, 2, 2, 3, 3, ..., 30, 30, 31
    // Range 5..15 has ten frames after the first, so each step is 30 / 10 = 3 passes: 4, 7, ...,
    // 31.
    for (int k = 1; k <= 10; ++k) threes.push_back(3 * k + 1);  // 4, 7, ..., 31
    for (int f = 1; f <= 30; ++f) ones.push_back(f + 1);        // 2, 3, ..., 31
    // The single-frame range 0..0 expects no blur call at all.
    const struct {
        int32_t first, last;
        Passes out, in;
    } cases[] = {
        {0, 0, {}, {}},
        {0, 1, passes(1, {31}), passes(0, {31})},
        {0, 2, passes(1, {16, 31}), passes(0, {31, 16})},
        {0, 3, passes(1, {11, 21, 31}), passes(0, {31, 21, 11})},  // 1/3 of 30 is 10 exactly: 11 passes
        {0, 7, passes(1, {5, 9, 13, 18, 22, 26, 31}), passes(0, {31, 26, 22, 18, 13, 9, 5})},
        {5, 15, passes(6, threes), passes(5, std::vector<int>(threes.rbegin(), threes.rend()))},
        {0, 30, passes(1, ones), passes(0, std::vector<int>(ones.rbegin(), ones.rend()))},
        {0, 60, passes(1, halves), passes(0, std::vector<int>(halves.rbegin(), halves.rend()))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(FocusOut, c.first, c.last), c.out) << c.first << ".." << c.last;
        EXPECT_EQ(run(FocusIn, c.first, c.last), c.in) << c.first << ".." << c.last;
    }
}

// Each share is counted over the three steps of 0..3, so 1 / 3 of 100 is 33.3333333333333 after
// the first step; the run ends on progress 0 and a refresh.
TEST_F(FocusTest, ProgressAfterEachFrameThenClearedAndRefreshed) {
    animation(5);
    host->setRecording(true);
    FocusOut(RunSnapshot::forRange(0, 3));
    EXPECT_EQ(lvtest::around(host->calls()),
              (QStringList{"Quo_GotoFrame(1)", "Quo_SetProgress(33.3333333333333)", "Quo_GotoFrame(2)",
                           "Quo_SetProgress(66.6666666666667)", "Quo_GotoFrame(3)", "Quo_SetProgress(100)",
                           "Quo_SetProgress(0)", "Quo_Refresh"}));
    host->clearCalls();
    FocusIn(RunSnapshot::forRange(0, 3));
    EXPECT_EQ(
        lvtest::around(host->calls()),
        (QStringList{"Quo_GotoFrame(0)", "Quo_SetProgress(0)", "Quo_GotoFrame(1)", "Quo_SetProgress(33.3333333333333)",
                     "Quo_GotoFrame(2)", "Quo_SetProgress(66.6666666666667)", "Quo_SetProgress(0)", "Quo_Refresh"}));
    // A one-frame range blurs nothing and reports no frame, only the closing 0 and refresh.
    host->clearCalls();
    FocusIn(RunSnapshot::forRange(2, 2));
    EXPECT_EQ(host->calls(), (QStringList{"Quo_SetProgress(0)", "Quo_Refresh"}));
}

// The blurred second fetch shows where the alpha plane is 255, the sharp frame where it is 0.
TEST_F(FocusTest, TheBlurShowsThroughTheAlphaPlane) {
    // A plain FocusOut run gives the fully blurred frames to compare with, before the frames are
    // loaded again.
    patternedFrames(3);
    FocusOut(RunSnapshot::forRange(0, 2));
    const RgbPlanes blurred[] = {frame(1), frame(2)};
    ASSERT_FALSE(blurred[0] == lvtest::patterned(W, H));
    // The reload undoes the first run's blur, so the alpha run starts from the same sharp frames.
    patternedFrames(3);
    ColorPlane A(W, H, 255);
    // Row 1 at alpha 0 should keep the sharp pixels, every other row at 255 the blurred ones.
    for (int32_t x = 0; x <= W; ++x) A.at(x, 1) = 0;
    host->model().setAlpha(A);
    lvtest::KernelSpy spy;
    spy.watch<kern::AlphaMix>();
    FocusOutAlpha(RunSnapshot::forRange(0, 2));
    // Only frames 1 and 2 are blurred and mixed; frame 0 stays sharp, as the next check confirms.
    EXPECT_EQ(spy.count("AlphaMix"), 2);
    EXPECT_EQ(frame(0), lvtest::patterned(W, H));
    for (int f = 1; f <= 2; ++f) {
        RgbPlanes expected = blurred[f - 1];
        for (int c = 0; c < 3; ++c)
            for (int32_t x = 0; x <= W; ++x) expected[c].at(x, 1) = lvtest::patterned(W, H)[c].at(x, 1);
        EXPECT_EQ(frame(f), expected) << f;
    }
}

TEST_F(FocusTest, FocusInIsChosenAndFocusOutShowsTheDialogAgain) {
    animation(4);
    frmFocus d;
    ASSERT_EQ(d.options.size(), 2u);
    EXPECT_TRUE(d.options[0]->isChecked());
    EXPECT_EQ(d.chkAlpha->text(), "Use Alpha Channel?");
    EXPECT_FALSE(d.chkAlpha->isChecked());
    // The dialog is never shown, so it stays hidden after the first option's run; after the second
    // option's run it is visible.
    d.cmd_Run_Click();
    EXPECT_FALSE(d.isVisible());
    d.options[1]->setChecked(true);
    d.cmd_Run_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Without an animation only "Focus Out" offers one; "Focus In" runs over the empty lists.
TEST_F(FocusTest, OnlyFocusOutOffersAnAnimation) {
    // Zero frames: the first option's run logs no dialog and ends on frame 0 with a refresh.
    makeAnimation(W, H, 0);
    frmFocus d;
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(host->calls(), (QStringList{"Quo_StopAnimation", "Quo_SetProgress(0)", "Quo_Refresh", "Quo_GotoFrame(0)",
                                          "Quo_Refresh"}));
    d.options[1]->setChecked(true);
    // The queued answer is what the host's question returns when the second option finds no
    // animation.
    ui.questionAnswers.push_back(2);
    d.cmd_Run_Click();
    EXPECT_EQ(ui.log, QStringList{"question: \nNo Animation in memory!\n\nWould you like to create an animation now?"});
}
