// The toonify dialog: its strength shown and previewed at every slider event, the passes of the preview, the
// current picture and a range read from the kernel binding, the progress of each, and the toon kernel chosen by
// "Edge Boost?", and the memory its threads cannot have.
#include "filters/FilterTestKit.h"
#include "filters/Toon.h"
#include "lumvane/Tuning.h"
#include "support/KernelSpy.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;

namespace {

// The toon picture of p after n blur passes, as the kernels make it.
RgbPlanes toon(const RgbPlanes& p, int n, bool edgeBoost) {
    RgbPlanes t = p;
    for (int i = 0; i < n; ++i) kern::TriBlur(t.R.data(), t.G.data(), t.B.data(), t.W(), t.H());
    (edgeBoost ? kern::ToonFilter2 : kern::ToonFilter)(t.R.data(), t.G.data(), t.B.data(), p.R.data(), p.G.data(),
                                                       p.B.data(), t.W(), t.H());
    return t;
}

}  // namespace

class frmToonTest : public lvtest::TransitionTest {
protected:
    frmToonTest() : TransitionTest(7, 5, {0, 0, 0}) {
        spy.watch<kern::TriBlur>();
        spy.watch<kern::ToonFilter>();
        spy.watch<kern::ToonFilter2>();
        spy.watch<kern::LumvaneToon>();
    }
    std::unique_ptr<frmToon> open(int frames) {
        lvtest::patternedAnimation(*host, W, H, frames);
        auto d = std::make_unique<frmToon>();
        spy.calls.clear();
        return d;
    }
    // The toon kernels called, in order.
    QStringList toons() const {
        QStringList out;
        for (const auto& c : spy.calls)
            if (c.name != "TriBlur") out << QString::fromStdString(c.name);
        return out;
    }

    lvtest::KernelSpy spy;
};

TEST_F(frmToonTest, OpensWithOnePreviewPassAndStrengthOne) {
    lvtest::patternedAnimation(*host, W, H, 4);
    host->setRecording(true);
    frmToon d;
    EXPECT_EQ(d.Label2->text(), "Filter Strength: 1");
    EXPECT_EQ(d.chkEdgeBoost->text(), "Edge Boost?");
    EXPECT_EQ(d.slider_toon->minimum(), 1);
    EXPECT_EQ(d.slider_toon->maximum(), 100);
    EXPECT_EQ(spy.count("TriBlur"), 1);
    EXPECT_EQ(toons(), QStringList{"ToonFilter"});
    EXPECT_EQ(spy.calls.front().scalars, (std::vector<int64_t>{200, 200}));
    EXPECT_EQ(d.ImageBox->pixmap().size(), QSize(200, 200));
    EXPECT_EQ(host->calls().filter(QRegularExpression("SaveUndo|Progress")), QStringList{})
        << "the preview asks no undo and reports no progress";
}

// Every event of the slider and of "Edge Boost?" shows the strength and draws the preview with floor(n / 2) + 1
// passes; a key moves the thumb, which is a Scroll and a Change, so the preview is drawn twice.
TEST_F(frmToonTest, EverySettingEventDrawsThePreview) {
    auto d = open(3);
    const struct {
        std::function<void()> act;
        QString label;
        int passes;
        QStringList toons;
    } cases[] = {
        {[&] { d->slider_toon->setValue(7); }, "Filter Strength: 7", 4, {"ToonFilter"}},
        {[&] { d->slider_toon->setValue(100); }, "Filter Strength: 100", 51, {"ToonFilter"}},
        {[&] { d->slider_toon->setValue(2); }, "Filter Strength: 2", 2, {"ToonFilter"}},
        {[&] { d->chkEdgeBoost->setChecked(true); }, "Filter Strength: 2", 2, {"ToonFilter2"}},
        {[&] {
             QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
             QApplication::sendEvent(d->slider_toon, &right);
         },
         "Filter Strength: 3", 4, {"ToonFilter2", "ToonFilter2"}},
        {[&] { d->chkEdgeBoost->setChecked(false); }, "Filter Strength: 3", 2, {"ToonFilter"}},
    };
    for (const auto& c : cases) {
        spy.calls.clear();
        c.act();
        EXPECT_EQ(d->Label2->text(), c.label);
        EXPECT_EQ(d->LineStr, d->slider_toon->value());
        EXPECT_EQ(spy.count("TriBlur"), c.passes) << c.label.toStdString();
        EXPECT_EQ(toons(), c.toons) << c.label.toStdString();
    }
}

// "Apply" on the current picture: the host's undo, n full-size passes each followed by its share of 90, the toon
// kernel, then 0 and the refresh; Preview stays false until the next setting event.
TEST_F(frmToonTest, TheCurrentPictureGetsLineStrPassesWithTheirProgress) {
    for (const bool edgeBoost : {false, true}) {
        auto d = open(4);
        host->model().gotoFrame(2);
        d->slider_toon->setValue(7);
        d->chkEdgeBoost->setChecked(edgeBoost);
        spy.calls.clear();
        host->setRecording(true);
        host->clearCalls();
        d->cmd_Run_Click();
        EXPECT_EQ(around(host->calls()),
                  (QStringList{"Quo_StopAnimation", "Quo_SaveUndo", "Quo_SetProgress(0)",
                               "Quo_SetProgress(12.8571428571429)", "Quo_SetProgress(25.7142857142857)",
                               "Quo_SetProgress(38.5714285714286)", "Quo_SetProgress(51.4285714285714)",
                               "Quo_SetProgress(64.2857142857143)", "Quo_SetProgress(77.1428571428571)",
                               "Quo_SetProgress(0)", "Quo_Refresh", "Quo_GotoFrame(2)", "Quo_Refresh"}));
        EXPECT_EQ(spy.count("TriBlur"), 7);
        EXPECT_EQ(frame(2), toon(lvtest::patternedFrame(W, H, 2), 7, edgeBoost)) << edgeBoost;
        EXPECT_EQ(frame(1), lvtest::patternedFrame(W, H, 1));
        EXPECT_FALSE(d->Preview);
        d->slider_toon->setValue(8);
        EXPECT_TRUE(d->Preview);
    }
}

// A range: the share of each frame before it, LineStr passes on each, the host redrawn after each; the run ends
// on its first frame and "Apply" goes back to the frame shown before.
TEST_F(frmToonTest, ARangeReportsEachShareBeforeItsFrameAndEndsOnTheFrameShownBefore) {
    auto d = open(10);
    host->model().gotoFrame(6);
    d->slider_toon->setValue(3);
    d->options[1]->setChecked(true);
    spy.calls.clear();
    host->setRecording(true);
    host->clearCalls();
    d->cmd_Run_Click();
    QStringList expected{"Quo_StopAnimation"};
    const QStringList shares{"0",
                             "11.1111111111111",
                             "22.2222222222222",
                             "33.3333333333333",
                             "44.4444444444444",
                             "55.5555555555556",
                             "66.6666666666667",
                             "77.7777777777778",
                             "88.8888888888889",
                             "100"};
    for (int f = 0; f <= 9; ++f)
        expected << QString("Quo_GotoFrame(%1)").arg(f) << "Quo_SetProgress(" + shares[f] + ")" << "Quo_Refresh";
    expected << "Quo_GotoFrame(0)" << "Quo_SetProgress(0)" << "Quo_GotoFrame(6)" << "Quo_Refresh";
    EXPECT_EQ(around(host->calls()), expected);
    // each frame's passes and toon in one call: 3 passes, no edge boost
    std::map<int32_t, std::vector<int64_t>> threeEach, calls;
    for (int f = 0; f <= 9; ++f) threeEach[f] = {3, 0, W, H};
    for (const lvtest::KernelCall& c : spy.calls) calls[c.frame] = c.scalars;
    EXPECT_EQ(calls, threeEach);
    EXPECT_EQ(spy.count("LumvaneToon"), 10);
    for (int f = 0; f <= 9; ++f) EXPECT_EQ(frame(f), toon(lvtest::patternedFrame(W, H, f), 3, false)) << f;
    EXPECT_EQ(host->model().currentFrame(), 6);
    EXPECT_FALSE(host->calls().contains("Quo_SaveUndo"));
}

// With "Use Alpha?" the toon picture shows where the alpha plane is 255 and the frame keeps its pixels where it
// is 0, on the current picture as on every frame of a range.
TEST_F(frmToonTest, UseAlphaKeepsTheUnfilteredPixelsWhereTheAlphaPlaneBlocks) {
    for (const bool range : {false, true}) {
        auto d = open(3);
        ColorPlane alpha(W, H, 0);
        for (int y = 0; y <= H; ++y)
            for (int x = 0; x <= 3; ++x) alpha.at(x, y) = 255;
        host->model().setAlpha(alpha);
        d->chkUseAlpha->setChecked(true);
        d->options[range ? 1 : 0]->setChecked(true);
        d->cmd_Run_Click();
        const RgbPlanes was = lvtest::patternedFrame(W, H, 0), toonish = toon(was, 1, false);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y <= H; ++y)
                for (int x = 0; x <= W; ++x)
                    ASSERT_EQ(frame(0)[c].at(x, y), (x <= 3 ? toonish : was)[c].at(x, y)) << range << c << x << y;
    }
}

// The toon's passes share a frame over the library's threads, each working in rows of its own that the library
// takes before the work is split. Where they cannot be had the run stops in the memory sentence, with every frame
// as it was and the host back on the frame it stood on.
TEST_F(frmToonTest, RowsTheThreadsCannotHaveStopTheRunInTheMemorySentence) {
    const int32_t w = 120, h = 90;  // shared over four threads
    lvtest::patternedAnimation(*host, w, h, 4);
    host->model().gotoFrame(2);
    frmToon d;
    d.slider_toon->setValue(2);
    d.options[1]->setChecked(true);  // the whole range
    kern::Proc<decltype(::LumvaneUseThreads)> useThreads("LumvaneUseThreads");
    kern::Proc<decltype(::LumvaneLimitWorkerScratch)> limitScratch("LumvaneLimitWorkerScratch");
    useThreads(4, 1);
    limitScratch(1);
    d.cmd_Run_Click();
    limitScratch(0);
    useThreads(0, 0);
    EXPECT_EQ(ui.messages, QStringList{"There is not enough memory for that."});
    for (int f = 0; f < 4; ++f) EXPECT_EQ(frame(f), lvtest::patternedFrame(w, h, f)) << f;
    EXPECT_EQ(host->model().currentFrame(), 2);
    EXPECT_TRUE(d.cmd_Run->isEnabled());
    EXPECT_FALSE(host->locked());
}
