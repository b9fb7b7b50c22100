// The grey-out dialog: the strength from a channel's level, the kernel's arguments from the chosen channel, the
// events that draw the preview, the tolerance box, and a range on the buffer's size as it stands at "Apply".
#include "filters/FilterTestKit.h"
#include "filters/GreyOut.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;
using lvtest::keyRight;
using lvtest::releaseOver;

TEST(GreyOutStrength, FallsFromHundredAtZeroToNothingAt255) {
    const struct {
        int v, pct;
    } cases[] = {{128, 50}, {64, 75}, {192, 25}, {0, 100}, {1, 100}, {254, 0}, {255, 0}};
    for (const auto& c : cases) EXPECT_EQ(greyOutStrength(c.v), c.pct) << c.v;
}

class frmGreyOutTest : public lvtest::TransitionTest {
protected:
    frmGreyOutTest() : TransitionTest(4, 3, {0, 0, 0}) {
        spy.watch<kern::ResizeBuffer>();
        spy.watch<kern::GreyOut>();
    }
    // GreyOut's scalars at each call: pct, channel, tolerance, W, H.
    std::vector<std::vector<int64_t>> greyOuts() const {
        std::vector<std::vector<int64_t>> out;
        for (const auto& c : spy.calls)
            if (c.name == "GreyOut") out.push_back(c.scalars);
        return out;
    }
    int previews() const { return spy.count("ResizeBuffer"); }

    lvtest::KernelSpy spy;
};

TEST_F(frmGreyOutTest, OpensWithNoChannelChosenAndThePictureUnfiltered) {
    animation(3);
    frmGreyOut d;
    EXPECT_FALSE(d.chkRed->isChecked() || d.chkGreen->isChecked() || d.chkBlue->isChecked());
    EXPECT_EQ(d.chkRed->parentWidget(), d.Frame1);
    EXPECT_EQ((QStringList{d.lblRed->text(), d.lblGreen->text(), d.lblBlue->text(), d.lblTolerance->text()}),
              (QStringList{"128", "128", "128", "0"}));
    EXPECT_EQ(d.ToleranceSlider->minimum(), -255);
    EXPECT_EQ(d.ToleranceSlider->value(), 0);
    EXPECT_EQ(d.Label5->text(), "Tolerance");
    EXPECT_EQ(previews(), 1);
    EXPECT_TRUE(greyOuts().empty());
    EXPECT_EQ(d.ImageBox->pixmap().toImage().pixelColor(100, 100), QColor(1, 2, 3));
    d.cmd_Run_Click();
    EXPECT_TRUE(unchanged(3)) << "nothing chosen writes the picture back unchanged";
}

// A channel's slider only shows its value while it moves; a release over it draws the preview only while its
// channel is the chosen one, and the kernel always takes the chosen channel's slider.
TEST_F(frmGreyOutTest, TheChosenChannelsSliderAloneReachesTheKernel) {
    animation(3);
    frmGreyOut d;
    using Calls = std::vector<std::vector<int64_t>>;
    const struct {
        const char* what;
        std::function<void()> act;
        Calls calls;
    } cases[] = {
        {"green chosen", [&] { d.chkGreen->setChecked(true); }, {{50, 2, 0, 200, 200}}},
        {"green released at 0",
         [&] {
             d.GreenSlider->setValue(0);
             releaseOver(d.GreenSlider);
         },
         {{100, 2, 0, 200, 200}}},
        {"green released at 255",
         [&] {
             d.GreenSlider->setValue(255);
             releaseOver(d.GreenSlider);
         },
         {{0, 2, 0, 200, 200}}},
        {"blue chosen", [&] { d.chkBlue->setChecked(true); }, {{50, 3, 0, 200, 200}}},
        {"red moved", [&] { keyRight(d.RedSlider); }, {}},
        {"red released", [&] { releaseOver(d.RedSlider); }, {}},
        {"blue moved", [&] { keyRight(d.BlueSlider); }, {}},
        {"blue released", [&] { releaseOver(d.BlueSlider); }, {{49, 3, 0, 200, 200}}},
        {"applied", [&] { d.cmd_Run_Click(); }, {{49, 3, 0, 4, 3}, {49, 3, 0, 200, 200}}},
    };
    for (const auto& c : cases) {
        spy.calls.clear();
        c.act();
        EXPECT_EQ(greyOuts(), c.calls) << c.what;
    }
    EXPECT_EQ(d.lblRed->text(), "129");
    EXPECT_EQ(d.lblBlue->text(), "129");
    EXPECT_EQ(d.lblGreen->text(), "128") << "code moving a slider leaves its box";
}

// The tolerance draws the preview at every move and release, its box following; its box takes negative numbers.
TEST_F(frmGreyOutTest, TheToleranceDrawsThePreviewAndItsBoxTakesNegativeNumbers) {
    animation(3);
    frmGreyOut d;
    d.chkRed->setChecked(true);
    spy.calls.clear();
    keyRight(d.ToleranceSlider);
    EXPECT_EQ(d.lblTolerance->text(), "1");
    d.ToleranceSlider->setValue(7);
    releaseOver(d.ToleranceSlider);
    EXPECT_EQ(d.lblTolerance->text(), "7");
    d.lblTolerance->setText("-40");
    d.Sync_Text_Slider(*d.lblTolerance, *d.ToleranceSlider);
    EXPECT_EQ(d.ToleranceSlider->value(), -40);
    EXPECT_EQ(spy.scalars("GreyOut", 2), (std::vector<int64_t>{1, 7, -40}));
    EXPECT_TRUE(ui.messages.isEmpty());
    // A text the slider cannot take is told of with the slider's range, and the box shows the slider's value.
    for (const char* typed : {"-256", "abc", "1x"}) {
        ui.clear();
        d.lblTolerance->setText(typed);
        d.Sync_Text_Slider(*d.lblTolerance, *d.ToleranceSlider);
        EXPECT_EQ(d.ToleranceSlider->value(), -40);
        EXPECT_EQ(d.lblTolerance->text(), "-40");
        EXPECT_EQ(ui.messages, QStringList{"Type a number from -255 to 255."}) << typed;
    }
}

// A range filters each frame on the buffer's size as it stands when it runs, not as the last preview read it;
// it reports no progress and ends on the frame current before "Apply", and the preview follows at once.
TEST_F(frmGreyOutTest, ARangeReadsTheBufferSizeAfresh) {
    animation(4);
    frmGreyOut d;
    d.chkRed->setChecked(true);
    W = 6;
    H = 5;
    animation(4);
    host->model().gotoFrame(3);
    d.options[1]->setChecked(true);
    lvtest::range(d, 1, 2);
    host->setRecording(true);
    spy.calls.clear();
    d.cmd_Run_Click();
    EXPECT_EQ(around(host->calls()), (QStringList{"Quo_Refresh", "Quo_GotoFrame(1)", "Quo_GotoFrame(2)",
                                                  "Quo_GotoFrame(3)", "Quo_Refresh"}));
    EXPECT_EQ(greyOuts(), (std::vector<std::vector<int64_t>>{{50, 1, 0, 6, 5}, {50, 1, 0, 6, 5}, {50, 1, 0, 200, 200}}));
    RgbPlanes expected = own(1);
    kern::GreyOut(expected.R.data(), expected.G.data(), expected.B.data(), 50, 1, 0, W, H);
    EXPECT_EQ(frame(1), expected);
    EXPECT_EQ(frame(0), own(0));
    EXPECT_EQ(frame(3), own(3));
    EXPECT_EQ(host->model().currentFrame(), 3);
}

// The current picture: the progress cleared before the write, then the refresh; no host undo.
TEST_F(frmGreyOutTest, TheCurrentPictureIsWrittenAfterTheProgressIsCleared) {
    animation(3);
    host->model().gotoFrame(1);
    frmGreyOut d;
    d.chkRed->setChecked(true);
    host->setRecording(true);
    d.cmd_Run_Click();
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Refresh", "Quo_SetProgress(0)", "Quo_SetRbuffer", "Quo_SetGbuffer",
                                          "Quo_SetBbuffer", "Quo_Refresh"}));
    EXPECT_FALSE(frame(1) == own(1));
    EXPECT_EQ(frame(0), own(0));
}
