// The hard-line sketch: its step and colour-option tables column by column (the kernels called, in order, with
// their levels), the pixels of a full-size run, and the dialog's previews at opening and at every setting
// event, its host undo calls, its buttons during a run and the progress of a range.
#include "filters/FilterTestKit.h"
#include "filters/SketchHard.h"
#include "support/KernelSpy.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;
using lvtest::patternedFrame;

namespace {

SketchHardSettings settings(int option, int passes, int strength = 200) {
    return {.option = option, .passes = passes, .lineStrength = strength};
}

// Frame 0 as a preview or as the picture itself.
FilterCall frame0(bool preview) { return {RunSnapshot::forRange(0, 0), preview, nullptr}; }

// The sketch of a full-size frame as the kernels make it, step by step.
RgbPlanes sketched(RgbPlanes f, int option, int passes, int strength, bool range) {
    auto p = [](RgbPlanes& x) { return std::tuple{x.R.data(), x.G.data(), x.B.data()}; };
    const int32_t W = f.W(), H = f.H();
    RgbPlanes colours = f;
    auto [R, G, B] = p(f);
    if (range) kern::GreyScale(R, G, B, W, H);
    RgbPlanes K = f;
    kern::Negative(R, G, B, W, H);
    for (int i = 0; i < passes; ++i)
        range ? kern::BoxBlur(R, G, B, R, G, B, W, H) : kern::TriBlur(R, G, B, W, H);
    kern::SketchHard(R, G, B, K.R.data(), K.G.data(), K.B.data(), W, H, static_cast<uint8_t>(strength));
    auto [cR, cG, cB] = p(colours);
    if (option == 2) kern::Posterize(cR, cG, cB, 200, W, H);
    if (option >= 1) kern::MultiplyBuffers(R, G, B, cR, cG, cB, W, H);
    if (option == 3) kern::ChalkFilter(R, G, B, W, H, 50);
    return f;
}

}  // namespace

class SketchHardTest : public lvtest::TransitionTest {
protected:
    SketchHardTest() : TransitionTest(7, 5, {0, 0, 0}) {}
    void watchTheSketch() {
        spy.watch<kern::GreyScale>();
        spy.watch<kern::Negative>();
        spy.watch<kern::TriBlur>();
        spy.watch<kern::BoxBlur>();
        spy.watch<kern::SketchHard>();
        spy.watch<kern::LumvaneSketchHard>();
        spy.watch<kern::MultiplyBuffers>();
        spy.watch<kern::Posterize>();
        spy.watch<kern::ChalkFilter>();
    }

    lvtest::KernelSpy spy;
};

TEST_F(SketchHardTest, EachKindOfRunFollowsItsColumnOfTheTables) {
    const QString preview = "GreyScale Negative TriBlur TriBlur SketchHard";
    const QString picture = "Negative TriBlur TriBlur SketchHard";
    const QString range = "LumvaneSketchHard";  // the same steps with BoxBlur, in one sweep over the frame
    const struct {
        int option;
        QString then;      // after the lines, in the preview
        QString thenFull;  // after the lines, at full size
    } cases[] = {
        {0, "", ""},
        {1, " MultiplyBuffers", " MultiplyBuffers"},
        {2, " MultiplyBuffers Posterize", " Posterize MultiplyBuffers"},
        {3, " MultiplyBuffers ChalkFilter", " MultiplyBuffers ChalkFilter"},
    };
    lvtest::patternedAnimation(*host, W, H, 2);
    watchTheSketch();
    for (const auto& c : cases) {
        spy.calls.clear();
        SketchHardFilter::Filter_Current_Frame(frame0(true), settings(c.option, 2));
        EXPECT_EQ(lvtest::kernelSequence(spy), preview + c.then) << c.option;
        if (c.option == 3) { EXPECT_EQ(spy.scalars("ChalkFilter", 2), std::vector<int64_t>{51}); }
        spy.calls.clear();
        SketchHardFilter::Filter_Current_Frame(frame0(false), settings(c.option, 2));
        EXPECT_EQ(lvtest::kernelSequence(spy), picture + c.thenFull) << c.option;
        spy.calls.clear();
        SketchHardFilter::Filter_Frame_Range(RunSnapshot::forRange(0, 0), settings(c.option, 2));
        EXPECT_EQ(lvtest::kernelSequence(spy), range + c.thenFull) << c.option;
        EXPECT_EQ(spy.calls.front().scalars, (std::vector<int64_t>{2, 200, 7, 5})) << "passes, strength, W, H";
        if (c.option == 2) { EXPECT_EQ(spy.scalars("Posterize", 0), std::vector<int64_t>{200}); }
        if (c.option == 3) { EXPECT_EQ(spy.scalars("ChalkFilter", 2), std::vector<int64_t>{50}); }
    }
    spy.calls.clear();
    SketchHardFilter::Filter_Current_Frame(frame0(true), settings(0, 1, 128));
    EXPECT_EQ(spy.scalars("SketchHard", 2), std::vector<int64_t>{128});
    EXPECT_EQ(spy.scalars("SketchHard", 0), std::vector<int64_t>{200}) << "the preview's planes are 201 across";
}

// The current frame sketches its colours with TriBlur, a frame of a range its grey with BoxBlur; the colour
// options take the frame's colours read again (posterised first for "Cell Shaded").
TEST_F(SketchHardTest, FullSizePixels) {
    for (const int option : {0, 2, 3})
        for (const bool range : {false, true}) {
            lvtest::patternedAnimation(*host, W, H, 3);
            host->model().gotoFrame(1);
            const RunSnapshot s = RunSnapshot::forRange(1, 1);
            const SketchHardSettings own = settings(option, 3, 180);
            if (range) SketchHardFilter::Filter_Frame_Range(s, own);
            else SketchHardFilter::Filter_Current_Frame(FilterCall{s, false, nullptr}, own);
            EXPECT_EQ(frame(1), sketched(patternedFrame(W, H, 1), option, 3, 180, range)) << option << range;
            EXPECT_EQ(frame(0), patternedFrame(W, H, 0));
        }
}

// Opening draws the preview twice (the first colour option chosen, then the loading's own), each after a host
// undo; a setting event draws it once, a move of the user's (a Scroll and a Change) twice, a press on a
// slider's track and its release three times.
TEST_F(SketchHardTest, PreviewsAtOpeningAndAtEverySettingEvent) {
    for (const int frames : {0, 4}) {
        lvtest::patternedAnimation(*host, W, H, frames);
        watchTheSketch();
        spy.calls.clear();
        host->setRecording(true);
        host->clearCalls();
        frmSketchHard d;
        EXPECT_EQ(spy.count("SketchHard"), 2) << frames;
        EXPECT_EQ(host->calls().count("Quo_SaveUndo"), 2) << frames;
        EXPECT_EQ(lvtest::entries(d.cboSketchOptions),
                  (QStringList{"Normal (No Color)", "Overlay Original", "Cell Shaded", "Graphic Novel"}));
        EXPECT_EQ(d.cboSketchOptions->currentIndex(), 0);
        EXPECT_EQ(d.slider_LineStr->value(), 255);
        EXPECT_EQ(d.slider_Passes->value(), 1);
        for (const QWidget* s : {d.slider_LineStr, d.slider_Passes})
            EXPECT_EQ(s->palette().color(QPalette::Window), QApplication::palette(s).color(QPalette::Window))
                << "the theme leaves the sliders their own colours";
        EXPECT_EQ(spy.scalars("SketchHard", 2), (std::vector<int64_t>{255, 255}));
        EXPECT_EQ(d.ImageBox->pixmap().size(), QSize(200, 200));
    }
    frmSketchHard d;
    auto key = [](QWidget* w) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    auto trackClick = [](QWidget* w) {
        const QPoint end(w->width() - 3, w->height() / 2);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, end, w->mapToGlobal(end), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int previews;
    } cases[] = {
        {"strength set", [&] { d.slider_LineStr->setValue(130); }, 1},
        {"passes set", [&] { d.slider_Passes->setValue(5); }, 1},
        {"option chosen", [&] { d.cboSketchOptions->setCurrentIndex(2); }, 1},
        {"key on the passes", [&] { key(d.slider_Passes); }, 2},
        {"press on the strength's track", [&] { trackClick(d.slider_LineStr); }, 3},
        {"Use Alpha? ticked", [&] { d.chkUseAlpha->setChecked(true); }, 0},
        {"Multiple Frames", [&] { d.options[1]->setChecked(true); }, 0},
    };
    for (const auto& c : cases) {
        spy.calls.clear();
        host->clearCalls();
        c.act();
        EXPECT_EQ(spy.count("SketchHard"), c.previews) << c.what;
        EXPECT_EQ(host->calls().count("Quo_SaveUndo"), c.previews) << c.what;
    }
    spy.calls.clear();
    d.slider_Passes->setValue(100);
    EXPECT_EQ(spy.count("TriBlur"), 100);
}

// A range of three frames: one host undo before it, each share before its frame, then the refresh and 0; the
// three buttons are disabled during the run, and "Apply" goes back to the frame shown before.
TEST_F(SketchHardTest, ARangeOfThreeFrames) {
    lvtest::patternedAnimation(*host, W, H, 6);
    host->model().gotoFrame(5);
    frmSketchHard d;
    lvtest::range(d, 1, 3);
    d.options[1]->setChecked(true);
    lvtest::ButtonsAtProgress view(d);
    host->setView(&view);
    host->setRecording(true);
    host->clearCalls();
    d.cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(around(host->calls()),
              (QStringList{"Quo_StopAnimation", "Quo_SaveUndo", "Quo_GotoFrame(1)", "Quo_SetProgress(0)",
                           "Quo_GotoFrame(2)", "Quo_SetProgress(50)", "Quo_GotoFrame(3)", "Quo_SetProgress(100)",
                           "Quo_Refresh", "Quo_SetProgress(0)", "Quo_GotoFrame(5)", "Quo_Refresh"}));
    EXPECT_EQ(view.enabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(d.cmd_Run->isEnabled() && d.cmdUndo->isEnabled() && d.cmdCancel->isEnabled());
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(frame(f) == patternedFrame(W, H, f), f < 1 || f > 3) << f;
}

// "Apply" on the current frame: the undo files, then the host's undo, the sketch, 0, the write, the refresh, 0;
// Preview stays false until the next setting event.
TEST_F(SketchHardTest, TheCurrentFrameLeavesPreviewFalseUntilTheNextEvent) {
    lvtest::patternedAnimation(*host, W, H, 3);
    host->model().gotoFrame(2);
    frmSketchHard d;
    d.chkUndoSave->setChecked(true);
    host->setRecording(true);
    host->clearCalls();
    d.cmd_Run_Click();
    const QStringList calls = around(host->calls());
    EXPECT_EQ(calls.mid(calls.lastIndexOf("Quo_SaveUndo")),
              (QStringList{"Quo_SaveUndo", "Quo_SetProgress(0)", "Quo_Refresh", "Quo_SetProgress(0)", "Quo_GotoFrame(2)",
                           "Quo_Refresh"}));
    EXPECT_TRUE(undoSaved());
    EXPECT_EQ(frame(2), sketched(patternedFrame(W, H, 2), 0, 1, 255, false));
    EXPECT_FALSE(d.Preview);
    d.slider_Passes->setValue(2);
    EXPECT_TRUE(d.Preview);
}
