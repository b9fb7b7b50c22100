// The channel threshold dialog: the preview's own arithmetic against the worked values, the preview and the
// applied picture alike for every mixing, nothing ticked (the preview unchanged, "Apply" uniform), which events
// redraw the preview, the text-box step, a range with its progress, lists that no longer match the host, the
// offer, "Undo".
#include "core/FormHost.h"
#include "filters/ChannelThreshold.h"
#include "filters/FilterTestKit.h"
#include "support/DialogHelpers.h"
#include "support/InputBoxScript.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

TEST(ChannelThresholdArithmetic, TheGreyStepAndTheMixingsByTheWorkedValues) {
    const struct {
        uint8_t v;
        bool below;
        int expected;
    } steps[] = {{255, true, 128}, {5, true, 2},   {3, true, 2},    {1, true, 0},     {0, false, 128},
                 {2, false, 128},  {3, false, 129}, {4, false, 130}, {254, false, 254}};
    for (const auto& c : steps) EXPECT_EQ(greyStep(c.v, c.below), c.expected) << int(c.v) << c.below;

    const struct {
        const char* entry;
        uint8_t v, o;
        int expected;
    } mixes[] = {{"Default", 0, 255, 128},   {"Default", 2, 3, 2},       {"Default", 1, 2, 2},
                 {"Multiply", 128, 128, 64}, {"Multiply", 1, 128, 1},    {"Multiply", 255, 255, 255},
                 {"Additive", 200, 100, 255}, {"Additive", 20, 30, 50},  {"Difference", 30, 100, 70},
                 {"Difference", 100, 30, 70}, {"Darken", 30, 100, 30},   {"Lighten", 30, 100, 100},
                 {"None", 30, 100, 30},       {"default", 30, 100, 30}};
    for (const auto& c : mixes) EXPECT_EQ(mixed(mixingOf(c.entry), c.v, c.o), c.expected) << c.entry << int(c.v);

    EXPECT_EQ(greyOf(100, 100, 101), 100);  // 100.33
    EXPECT_EQ(greyOf(100, 101, 101), 101);  // 100.67
}

TEST(ChannelThresholdArithmetic, ABoxNumberOutsideItsSliderIsRefusedLikeANonNumber) {
    const struct {
        const char* typed;
        int slider;
        const char* shown;
    } cases[] = {{"12.5", 12, "12.5"}, {"13.5", 14, "13.5"}, {" 7 ", 7, " 7 "}, {"2e2", 200, "2e2"},
                 {"abc", 100, "100"},  {"", 100, "100"},      {"300", 100, "100"}, {"255.5", 100, "100"},
                 {"-0.5", 0, "-0.5"},  {"-1", 100, "100"},    {"12abc", 100, "100"}};
    for (const auto& c : cases) {
        Slider slider(nullptr);
        slider.setRange(0, 255);
        slider.setValue(100);
        QLineEdit box(c.typed);
        syncTextSlider(box, slider);
        EXPECT_EQ(slider.value(), c.slider) << c.typed;
        EXPECT_EQ(box.text(), c.shown) << c.typed;
    }
}

namespace {

RgbPlanes planes(lv::ColorPlane r, lv::ColorPlane g, lv::ColorPlane b) {
    RgbPlanes p;
    p.R = std::move(r);
    p.G = std::move(g);
    p.B = std::move(b);
    return p;
}

}  // namespace

class frmChannelThresholdTest : public lvtest::TransitionTest {
protected:
    frmChannelThresholdTest() : TransitionTest(4, 3, {0, 0, 0}) {
        spy.watch<kern::ResizeBuffer>();
        spy.watch<kern::Threshold>();
        spy.watch<kern::LumvaneChannelThreshold>();
    }
    // The picture, one colour, with frames of it.
    void uniform(int r, int g, int b, int frames) {
        host->model().newBuffer(W, H);
        host->model().load(lvtest::solid(W, H, r, g, b),
                           std::vector<RgbPlanes>(static_cast<size_t>(frames), lvtest::solid(W, H, r, g, b)));
    }
    QColor shown(const frmChannelThreshold& d) const { return d.ImageBox->pixmap().toImage().pixelColor(100, 100); }
    int previews() const { return spy.count("ResizeBuffer"); }

    lvtest::KernelSpy spy;
    lvtest::InputBoxScript input;
};

TEST_F(frmChannelThresholdTest, OpensWithNothingTickedAndThePictureUnchanged) {
    uniform(200, 60, 90, 3);
    frmChannelThreshold d;
    EXPECT_EQ(entries(d.cboMixing), (QStringList{"None", "Default", "Additive", "Difference", "Darken", "Lighten",
                                                 "Multiply"}));
    EXPECT_EQ(d.cboMixing->currentText(), "None");
    for (QLineEdit* box : {d.lblRed, d.lblGreen, d.lblBlue, d.lblRGB}) EXPECT_EQ(box->text(), "128");
    for (QSlider* s : {d.RedSlider, d.GreenSlider, d.BlueSlider, d.RGBSlider}) {
        EXPECT_EQ(s->value(), 128);
        EXPECT_EQ(s->maximum(), 255);
        EXPECT_EQ(s->pageStep(), 5);
    }
    EXPECT_EQ((QStringList{d.Label2->text(), d.Label3->text(), d.Label4->text(), d.Label6->text(), d.Label5->text()}),
              (QStringList{"Red", "Green", "Blue", "Grey", "Mixing"}));
    EXPECT_FALSE(d.chkRed->isChecked() || d.chkGreen->isChecked() || d.chkBlue->isChecked() || d.chkRGB->isChecked());
    EXPECT_EQ(previews(), 1);
    EXPECT_EQ(spy.count("Threshold"), 0);
    EXPECT_EQ(shown(d), QColor(200, 60, 90));
}

// Red ticked at 150, grey ticked at 128, on (200, 60, 90): red 255, green and blue 0 (level 256); the grey of
// the unfiltered pixel, 117, lies below 128, so each is halved: (128, 0, 0); then mixed with (200, 60, 90). The
// preview's arithmetic and the kernels at full size give the same picture.
TEST_F(frmChannelThresholdTest, ThePreviewAndTheAppliedPictureAgreeForEveryMixing) {
    const struct {
        const char* entry;
        QColor expected;
    } cases[] = {{"None", {128, 0, 0}},        {"Default", {164, 30, 45}},     {"Additive", {255, 60, 90}},
                 {"Difference", {72, 60, 90}}, {"Darken", {128, 0, 0}},        {"Lighten", {200, 60, 90}},
                 {"Multiply", {100, 0, 0}}};
    for (const auto& c : cases) {
        uniform(200, 60, 90, 0);
        frmChannelThreshold d;
        d.RedSlider->setValue(150);
        d.chkRed->setChecked(true);
        d.chkRGB->setChecked(true);
        choose(d.cboMixing, c.entry);
        EXPECT_EQ(shown(d), c.expected) << c.entry;
        d.cmd_Run_Click();
        EXPECT_EQ(host->model().current(), lvtest::solid(W, H, c.expected.red(), c.expected.green(),
                                                         c.expected.blue()))
            << c.entry;
    }
}

// The grey step sorts pixels by the unfiltered grey: at or above the level the samples move half way to 255.
TEST_F(frmChannelThresholdTest, TheGreyStepAtFullSizeLightensPixelsAtOrAboveTheLevel) {
    host->model().newBuffer(1, 0);
    host->model().load(planes(lvtest::plane(1, 0, {200, 20}), lvtest::plane(1, 0, {50, 150}),
                              lvtest::plane(1, 0, {10, 130})),
                       {});
    frmChannelThreshold d;
    d.RedSlider->setValue(100);
    d.RGBSlider->setValue(95);
    d.chkRed->setChecked(true);
    d.chkRGB->setChecked(true);
    choose(d.cboMixing, "Difference");
    d.cmd_Run_Click();
    // Greys 87 (below 95) and 100: thresholds (255, 0, 0) and (0, 0, 0), stepped to (128, 0, 0) and
    // (128, 128, 128), then the distance from the unfiltered samples.
    EXPECT_EQ(host->model().current(), planes(lvtest::plane(1, 0, {72, 108}), lvtest::plane(1, 0, {50, 22}),
                                                lvtest::plane(1, 0, {10, 2})));
}

// The preview shows the picture unchanged while nothing is ticked, whatever the mixing, yet "Apply" thresholds
// every plane at 256: with "None" the whole picture becomes black.
TEST_F(frmChannelThresholdTest, NothingTickedPreviewsThePictureButApplyMakesItUniform) {
    uniform(200, 60, 90, 0);
    frmChannelThreshold d;
    choose(d.cboMixing, "Lighten");
    EXPECT_EQ(shown(d), QColor(200, 60, 90));
    choose(d.cboMixing, "None");
    spy.calls.clear();
    d.cmd_Run_Click();
    for (size_t plane = 0; plane < 3; ++plane)
        EXPECT_EQ(spy.scalars("LumvaneChannelThreshold", plane), (std::vector<int64_t>{256})) << "at full size";
    EXPECT_EQ(spy.count("Threshold"), 0) << "the rebuilt preview, with nothing ticked, thresholds nothing";
    EXPECT_EQ(host->model().current(), lvtest::solid(W, H, 0, 0, 0));
    EXPECT_EQ(shown(d), QColor(0, 0, 0));
}

// The slider of an unticked row only updates its box; ticks, mixings, boxes left and, on a ticked row, the
// thumb's moves and releases draw the preview; code setting a slider touches neither.
TEST_F(frmChannelThresholdTest, WhichEventsDrawThePreview) {
    uniform(200, 60, 90, 3);
    frmChannelThreshold d;
    using lvtest::keyRight;
    using lvtest::releaseOver;
    const struct {
        const char* what;
        std::function<void()> act;
        int previews;
        const char* greenBox;
    } cases[] = {
        {"green moved, unticked", [&] { keyRight(d.GreenSlider); }, 0, "129"},
        {"green released, unticked", [&] { releaseOver(d.GreenSlider); }, 0, "129"},
        {"green ticked", [&] { d.chkGreen->setChecked(true); }, 1, "129"},
        {"green moved, ticked", [&] { keyRight(d.GreenSlider); }, 1, "130"},
        {"green released, ticked", [&] { releaseOver(d.GreenSlider); }, 1, "130"},
        {"green set by code", [&] { d.GreenSlider->setValue(40); }, 0, "130"},
        {"mixing chosen", [&] { choose(d.cboMixing, "Darken"); }, 1, "130"},
        {"blue box left, unticked", [&] { d.Sync_Text_Slider(*d.lblBlue, *d.BlueSlider); }, 1, "130"},
        {"green ticked off", [&] { d.chkGreen->setChecked(false); }, 1, "130"},
    };
    for (const auto& c : cases) {
        spy.calls.clear();
        c.act();
        EXPECT_EQ(previews(), c.previews) << c.what;
        EXPECT_EQ(d.lblGreen->text(), c.greenBox) << c.what;
    }
    EXPECT_EQ(host->model().current(), lvtest::solid(W, H, 200, 60, 90)) << "no event changes the host's picture";
}

TEST_F(frmChannelThresholdTest, LeavingABoxSetsItsSliderAndDrawsThePreview) {
    uniform(200, 60, 90, 3);
    frmChannelThreshold d;
    d.show();
    lvtest::activate(&d);
    d.lblRed->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != d.lblRed) GTEST_SKIP() << "this platform gives no keyboard focus";
    d.lblRed->setText("12.5");
    spy.calls.clear();
    d.lblGreen->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.RedSlider->value(), 12);
    EXPECT_EQ(d.lblRed->text(), "12.5");
    EXPECT_EQ(previews(), 1);
    d.lblGreen->setText("letters");
    d.lblRed->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.lblGreen->text(), "128");
    EXPECT_EQ(previews(), 2);
}

// Frames 2 to 6 of flat frames (red 10 i + 1) with red ticked at 25: frame 2 comes out black, 3 to 6 red; each
// frame's share is reported before it, and the host ends on the frame current before "Apply".
TEST_F(frmChannelThresholdTest, ARangeReportsItsSharesBeforeEachFrameAndEndsWhereItBegan) {
    animation(9);
    host->model().gotoFrame(8);
    frmChannelThreshold d;
    d.RedSlider->setValue(25);
    d.chkRed->setChecked(true);
    d.options[1]->setChecked(true);
    lvtest::range(d, 2, 6);
    lvtest::ButtonsAtProgress buttons(d);
    host->setView(&buttons);
    host->setRecording(true);
    d.cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(buttons.enabled, (std::vector<bool>{false, false, false})) << "the three buttons take no input";
    EXPECT_TRUE(d.cmd_Run->isEnabled() && d.cmdUndo->isEnabled() && d.cmdCancel->isEnabled());
    QStringList expected{"Quo_Refresh"};
    const char* shares[] = {"0", "25", "50", "75", "100"};
    for (int f = 2; f <= 6; ++f) expected << QString("Quo_GotoFrame(%1)").arg(f) << QString("Quo_SetProgress(%1)").arg(shares[f - 2]);
    expected << "Quo_GotoFrame(8)" << "Quo_Refresh" << "Quo_SetProgress(0)" << "Quo_Refresh";
    EXPECT_EQ(around(host->calls()), expected);
    EXPECT_EQ(frame(2), lvtest::solid(W, H, 0, 0, 0));
    for (int f = 3; f <= 6; ++f) EXPECT_EQ(frame(f), lvtest::solid(W, H, 255, 0, 0)) << f;
    for (int f : {0, 1, 7, 8}) EXPECT_EQ(frame(f), own(f)) << f;
    EXPECT_EQ(host->model().currentFrame(), 8);
    EXPECT_FALSE(host->calls().contains("Quo_SaveUndo"));
    EXPECT_FALSE(host->calls().contains("Quo_StopAnimation"));
}

// Lists that no longer match the host (frames removed or added, or an animation made after the dialog opened
// without one) stop a range with the size message and are refilled; the current picture is still filtered.
TEST_F(frmChannelThresholdTest, ARangeOverListsThatNoLongerMatchTheHostIsRefused) {
    const struct {
        int before, after;
    } cases[] = {{6, 4}, {6, 8}, {0, 5}, {6, 0}};
    for (const auto& c : cases) {
        QFile::remove(temp("AnimUndo.dat"));
        animation(c.before);
        frmChannelThreshold d;
        d.chkUndoSave->setChecked(true);
        d.options[1]->setChecked(true);
        animation(c.after);
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."}) << c.before << c.after;
        EXPECT_EQ(entries(d.cboFrameEnd), numbers(0, c.after - 1));
        EXPECT_TRUE(unchanged(c.after));
        EXPECT_FALSE(undoSaved());
        EXPECT_TRUE(d.cmd_Run->isEnabled());
        d.options[0]->setChecked(true);
        animation(c.before);
        ui.clear();
        d.cmd_Run_Click();
        EXPECT_TRUE(ui.messages.isEmpty()) << "the current picture needs no list";
        EXPECT_EQ(host->model().current(), lvtest::solid(W, H, 0, 0, 0));
    }
}

// "Multiple Frames" without an animation offers one instead of the range; the preview is rebuilt all the same.
TEST_F(frmChannelThresholdTest, ARangeWithoutAnAnimationOffersOne) {
    animation(0);
    frmChannelThreshold d;
    d.options[1]->setChecked(true);
    ui.questionAnswers = {1};
    input.answers << " 4";
    spy.calls.clear();
    d.cmd_Run_Click();
    EXPECT_EQ(host->model().totalFrames(), 4);
    EXPECT_EQ(entries(d.cboFrameEnd), numbers(0, 3));
    EXPECT_EQ(previews(), 1);
    EXPECT_EQ(spy.count("Threshold") + spy.count("LumvaneChannelThreshold"), 0) << "nothing filtered";
}

// "Save Undo": the undo files are written before the picture changes; "Undo" puts them back and rebuilds the
// preview from them.
TEST_F(frmChannelThresholdTest, UndoRestoresThePictureAndRebuildsThePreview) {
    uniform(200, 60, 90, 2);
    frmChannelThreshold d;
    d.chkUndoSave->setChecked(true);
    d.cmd_Run_Click();
    EXPECT_TRUE(undoSaved());
    EXPECT_EQ(host->model().current(), lvtest::solid(W, H, 0, 0, 0));
    EXPECT_EQ(shown(d), QColor(0, 0, 0));
    spy.calls.clear();
    d.cmdUndo_Click();
    EXPECT_EQ(host->model().current(), lvtest::solid(W, H, 200, 60, 90));
    EXPECT_EQ(previews(), 1);
    EXPECT_EQ(shown(d), QColor(200, 60, 90));
    EXPECT_TRUE(d.cmdUndo->isEnabled());
}

// "Done", and closing the window as well, refresh and unlock the host, show the panel, release the dialog and
// give the pointer back.
TEST_F(frmChannelThresholdTest, DoneAndClosingTheWindowGiveTheHostBack) {
    animation(3);
    QWidget panel;
    setMainPanel(&panel);
    for (bool close : {false, true}) {
        QPointer<frmChannelThreshold> d = new frmChannelThreshold;
        d->show();
        panel.hide();
        host->setRecording(true);
        host->clearCalls();
        if (close) d->close();
        else d->cmdCancel_Click();
        EXPECT_EQ(host->calls(), (QStringList{"Quo_Refresh", "Quo_Unlock", "Quo_RestorePointer"})) << close;
        EXPECT_TRUE(panel.isVisible()) << close;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d) << "released";
    }
    setMainPanel(nullptr);
}
