// The soft-line sketch: its blur passes by strength in the preview and at full size, the grey step left out
// with "Color Sketch", the pixels of a full-size run, the progress of the current frame and of a range, and
// the dialog's previews with their host undo at opening and at every setting event.
#include "filters/FilterTestKit.h"
#include "filters/SketchSoft.h"
#include "support/KernelSpy.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;
using lvtest::patternedFrame;

namespace {

// The soft sketch of a full-size frame as the kernels make it: each pass blurs a copy of the one before.
RgbPlanes sketched(RgbPlanes x, int passes, bool colour) {
    auto p = [](RgbPlanes& q) { return std::tuple{q.R.data(), q.G.data(), q.B.data()}; };
    const int32_t W = x.W(), H = x.H();
    auto [R, G, B] = p(x);
    if (!colour) kern::GreyScale(R, G, B, W, H);
    RgbPlanes O = x;
    kern::Negative(R, G, B, W, H);
    for (int i = 0; i < passes; ++i) {
        RgbPlanes N = x;
        kern::BoxBlur(R, G, B, N.R.data(), N.G.data(), N.B.data(), W, H);
    }
    kern::AddBuffers(R, G, B, O.R.data(), O.G.data(), O.B.data(), W, H);
    return x;
}

}  // namespace

class SketchSoftTest : public lvtest::TransitionTest {
protected:
    SketchSoftTest() : TransitionTest(7, 5, {0, 0, 0}) {
        spy.watch<kern::GreyScale>();
        spy.watch<kern::Negative>();
        spy.watch<kern::BoxBlur>();
        spy.watch<kern::AddBuffers>();
        spy.watch<kern::LumvaneSketchSoft>();
    }
    std::unique_ptr<frmSketchSoft> open(int frames) {
        lvtest::patternedAnimation(*host, W, H, frames);
        auto d = std::make_unique<frmSketchSoft>();
        spy.calls.clear();
        host->setRecording(true);
        host->clearCalls();
        return d;
    }

    lvtest::KernelSpy spy;
};

// floor(s / 2) + 1 passes on the preview, s + 1 on the current frame and on each frame of a range; the current
// frame reports 30 + 60 i / s before pass i, clears it before the write and after the refresh.
TEST_F(SketchSoftTest, PassesAndProgressByStrength) {
    const struct {
        int s;
        int preview, full;
        QStringList progress;  // of the current frame, between the host's undo and the write
    } cases[] = {
        {1, 1, 2, {"Quo_SetProgress(30)", "Quo_SetProgress(90)"}},
        {2, 2, 3, {"Quo_SetProgress(30)", "Quo_SetProgress(60)", "Quo_SetProgress(90)"}},
        {100, 51, 101, {}},
    };
    for (const auto& c : cases) {
        auto d = open(3);
        d->slider_soft->setValue(c.s == 1 ? 2 : 1);
        spy.calls.clear();
        d->slider_soft->setValue(c.s);
        EXPECT_EQ(d->Label2->text(), QString("Detail Strength: %1").arg(c.s));
        EXPECT_EQ(spy.count("BoxBlur"), c.preview) << c.s;
        EXPECT_EQ(spy.scalars("BoxBlur", 0).front(), 200) << "the preview's planes are 201 across";

        host->model().gotoFrame(1);
        spy.calls.clear();
        host->clearCalls();
        d->cmd_Run_Click();
        EXPECT_EQ(spy.count("BoxBlur"), c.full) << c.s;
        EXPECT_EQ(frame(1), sketched(patternedFrame(W, H, 1), c.full, false)) << c.s;
        EXPECT_EQ(frame(0), patternedFrame(W, H, 0));
        const QStringList calls = around(host->calls());
        if (c.s == 100) {
            EXPECT_EQ(calls.filter("Quo_SetProgress").size(), 101 + 2);
            const auto last = calls.indexOf("Quo_SaveUndo") + 100;
            EXPECT_EQ(calls.mid(last, 2), (QStringList{"Quo_SetProgress(89.4)", "Quo_SetProgress(90)"}));
            continue;
        }
        const QStringList expected = QStringList{"Quo_StopAnimation", "Quo_SaveUndo"} + c.progress +
                                     QStringList{"Quo_SetProgress(0)", "Quo_Refresh", "Quo_SetProgress(0)",
                                                 "Quo_GotoFrame(1)", "Quo_Refresh"};
        EXPECT_EQ(calls, expected);

        lvtest::range(*d, 2, 2);
        d->options[1]->setChecked(true);
        spy.calls.clear();
        d->cmd_Run_Click();
        // a frame of a range: the same steps in one sweep, grey (1) with s + 1 passes
        EXPECT_EQ(spy.scalars("LumvaneSketchSoft", 1), (std::vector<int64_t>{c.full})) << c.s;
        EXPECT_EQ(spy.scalars("LumvaneSketchSoft", 0), (std::vector<int64_t>{1})) << c.s;
        EXPECT_EQ(frame(2), sketched(patternedFrame(W, H, 2), c.full, false)) << c.s;
    }
}

// "Color Sketch" leaves the grey step out, in the preview and at full size alike; a flat picture turns white.
TEST_F(SketchSoftTest, ColorSketchKeepsTheColours) {
    auto d = open(2);
    d->chkColor->setChecked(true);
    EXPECT_EQ(lvtest::kernelSequence(spy), "Negative BoxBlur AddBuffers");
    spy.calls.clear();
    d->cmd_Run_Click();
    EXPECT_EQ(lvtest::kernelSequence(spy), "Negative BoxBlur BoxBlur AddBuffers");
    EXPECT_EQ(frame(0), sketched(patternedFrame(W, H, 0), 2, true));
    EXPECT_FALSE(frame(0) == sketched(patternedFrame(W, H, 0), 2, false));
    lvtest::range(*d, 1, 1);
    d->options[1]->setChecked(true);
    d->cmd_Run_Click();
    EXPECT_EQ(frame(1), sketched(patternedFrame(W, H, 1), 2, true)) << "a range keeps the colours too";
    d->options[0]->setChecked(true);

    RgbPlanes flat;
    for (int c = 0; c < 3; ++c) flat[c] = ColorPlane(W, H, static_cast<uint8_t>(10 + 90 * c));
    host->model().load(flat, {flat, flat});
    d->cmd_Run_Click();
    for (int c = 0; c < 3; ++c) EXPECT_EQ(frame(0)[c], ColorPlane(W, H, 255)) << c;
}

// Opening draws the preview at strength 1 after a host undo and clears the progress; so does every setting
// event, a key on the slider (a Scroll and a Change) twice; the range option and "Use Alpha?" draw nothing.
TEST_F(SketchSoftTest, PreviewsAtOpeningAndAtEverySettingEvent) {
    for (const int frames : {0, 3}) {
        lvtest::patternedAnimation(*host, W, H, frames);
        spy.calls.clear();
        host->setRecording(true);
        host->clearCalls();
        frmSketchSoft d;
        EXPECT_EQ(lvtest::kernelSequence(spy), "GreyScale Negative BoxBlur AddBuffers") << frames;
        EXPECT_EQ(around(host->calls()), (QStringList{"Quo_SendFormObject(0)", "Quo_SaveUndo", "Quo_SetProgress(0)"}))
            << frames;
        EXPECT_EQ(d.Label2->text(), "Detail Strength: 1");
        EXPECT_EQ(d.chkColor->text(), "Color Sketch");
        EXPECT_EQ(d.slider_soft->minimum(), 1);
        EXPECT_EQ(d.slider_soft->maximum(), 100);
        EXPECT_EQ(d.slider_soft->palette().color(QPalette::Window),
                  QApplication::palette(d.slider_soft).color(QPalette::Window))
            << "the theme leaves the slider its own colours";
        EXPECT_EQ(d.ImageBox->pixmap().size(), QSize(200, 200));
    }
    auto d = open(3);
    const struct {
        const char* what;
        std::function<void()> act;
        int previews;
    } cases[] = {
        {"slider set", [&] { d->slider_soft->setValue(4); }, 1},
        {"Color Sketch ticked", [&] { d->chkColor->setChecked(true); }, 1},
        {"key on the slider",
         [&] {
             QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
             QApplication::sendEvent(d->slider_soft, &right);
         },
         2},
        {"Use Alpha? ticked", [&] { d->chkUseAlpha->setChecked(true); }, 0},
        {"Multiple Frames", [&] { d->options[1]->setChecked(true); }, 0},
    };
    for (const auto& c : cases) {
        spy.calls.clear();
        host->clearCalls();
        c.act();
        EXPECT_EQ(spy.count("AddBuffers"), c.previews) << c.what;
        EXPECT_EQ(host->calls().count("Quo_SaveUndo"), c.previews) << c.what;
    }
    EXPECT_EQ(d->DetailStrength, 5);
    EXPECT_EQ(d->Label2->text(), "Detail Strength: 5");
}

// A range of three frames: one host undo, then each frame cleared, written, refreshed and its share reported;
// the three buttons are disabled during the run, and "Apply" goes back to the frame shown before.
TEST_F(SketchSoftTest, ARangeReportsEachShareAfterItsFrame) {
    auto d = open(6);
    host->model().gotoFrame(5);
    lvtest::range(*d, 1, 3);
    d->options[1]->setChecked(true);
    lvtest::ButtonsAtProgress view(*d);
    host->setView(&view);
    host->clearCalls();
    d->cmd_Run_Click();
    host->setView(nullptr);
    QStringList expected{"Quo_StopAnimation", "Quo_SaveUndo"};
    const char* shares[] = {"0", "50", "100"};
    for (int f = 1; f <= 3; ++f)
        expected << QString("Quo_GotoFrame(%1)").arg(f) << "Quo_SetProgress(0)" << "Quo_Refresh"
                 << QString("Quo_SetProgress(%1)").arg(shares[f - 1]);
    expected << "Quo_Refresh" << "Quo_SetProgress(0)" << "Quo_GotoFrame(5)" << "Quo_Refresh";
    EXPECT_EQ(around(host->calls()), expected);
    EXPECT_EQ(view.enabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(d->cmd_Run->isEnabled() && d->cmdUndo->isEnabled() && d->cmdCancel->isEnabled());
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(frame(f), f >= 1 && f <= 3 ? sketched(patternedFrame(W, H, f), 2, false) : patternedFrame(W, H, f))
            << f;
}

// With "Use Alpha?" the sketch shows where the alpha plane is 255 and the frame keeps its pixels where it is 0,
// on the current frame as on a range; Preview stays false after a current-frame run until the next event.
TEST_F(SketchSoftTest, UseAlphaAndThePreviewFlagAfterApply) {
    for (const bool range : {false, true}) {
        auto d = open(2);
        ColorPlane alpha(W, H, 0);
        for (int y = 0; y <= H; ++y)
            for (int x = 0; x <= 3; ++x) alpha.at(x, y) = 255;
        host->model().setAlpha(alpha);
        d->chkUseAlpha->setChecked(true);
        d->chkUndoSave->setChecked(true);
        d->options[range ? 1 : 0]->setChecked(true);
        d->cmd_Run_Click();
        EXPECT_TRUE(undoSaved());
        const RgbPlanes was = patternedFrame(W, H, 0), sketch = sketched(was, 2, false);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y <= H; ++y)
                for (int x = 0; x <= W; ++x)
                    ASSERT_EQ(frame(0)[c].at(x, y), (x <= 3 ? sketch : was)[c].at(x, y)) << range << c << x << y;
        EXPECT_EQ(d->Preview, range);
        d->slider_soft->setValue(3);
        EXPECT_TRUE(d->Preview);
    }
}
