// What the five animated-effect dialogs share, checked on each: a short range refused (the undo files written
// first only where "Apply" saves them before its range test), a run that keeps to its range with and without
// its alpha option and goes back to the remembered frame, "Undo" putting the frames back, and a run that
// fails part-way shown with the host and "Apply" given back and its frames written so far kept.
#include "filters/Flicker.h"
#include "filters/Focus.h"
#include "filters/GenThreshold.h"
#include "filters/TVSnow.h"
#include "filters/VertHold.h"
#include "support/DialogHelpers.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QSlider>
#include <gtest/gtest.h>
#include <memory>

using namespace lv;
using lvtest::FailingView;
using lvtest::KernelSpy;

namespace {

struct EffectRow {
    const char* name;
    std::unique_ptr<DialogFrame> (*open)();
    const char* alpha;       // its alpha option's check box, if any
    bool refusesShortRange;  // "Need at least 3 frames selected!" for two frames
    bool undoBeforeRangeTest;
    void (*watch)(KernelSpy&);  // the kernel made to fail at its third call (none: the progress bar at its nth)
    const char* kernel;
    int nth;
    int lastWritten;  // of frames 0..5 when the failure comes
    bool themedButtons = true;
};

void PrintTo(const EffectRow& r, std::ostream* os) { *os << r.name; }

template <class Form>
std::unique_ptr<DialogFrame> make() {
    return std::make_unique<Form>();
}

const EffectRow kRows[] = {
    {"VerticalHold", make<frmVertHold>, nullptr, true, false, [](KernelSpy& s) { s.watch<kern::PushOverlay>(); },
     "PushOverlay", 3, 1},
    {"TVSnow", make<frmTVSnow>, "chkUseAlpha", true, true, [](KernelSpy& s) { s.watch<kern::WhiteNoise>(); },
     "WhiteNoise", 3, 1},
    {"AnimatedThreshold", make<frmGenThreshold>, nullptr, true, false,
     [](KernelSpy& s) { s.watch<kern::LumvaneGreyCut>(); }, "LumvaneGreyCut", 3, 1, false},
    {"Flicker", make<frmFlicker>, "chkUseAlpha", true, true, nullptr, nullptr, 1, 5},
    {"Focus", make<frmFocus>, "chkAlpha", false, false, nullptr, nullptr, 3, 2},  // "Focus In": progress per frame
};

}  // namespace

class AnimatedEffectDialogs : public lvtest::TransitionTest, public ::testing::WithParamInterface<EffectRow> {
protected:
    AnimatedEffectDialogs() : TransitionTest(5, 4, {0, 0, 0}) {}

    // n frames, each a pattern of its own, so that every effect shows on them; an alpha plane of 128.
    void patternedFrames(int n) {
        before.clear();
        for (int i = 0; i < n; ++i) {
            RgbPlanes p;
            p.R = lvtest::pattern(W, H, 7 * i);
            p.G = lvtest::pattern(W, H, 7 * i + 60);
            p.B = lvtest::pattern(W, H, 7 * i + 120);
            before.push_back(p);
        }
        host->model().newBuffer(W, H);
        host->model().load(before[0], before);
        host->model().setAlpha(ColorPlane(W, H, 128));
    }

    std::vector<RgbPlanes> before;
};

TEST_P(AnimatedEffectDialogs, AShortRange) {
    const EffectRow& r = GetParam();
    patternedFrames(6);
    auto d = r.open();
    lvtest::range(*d, 2, 3);
    d->chkUndoSave->setChecked(true);
    host->setRecording(true);
    d->cmd_Run_Click();
    EXPECT_EQ(QFile::exists(temp("AnimUndo.dat")), r.undoBeforeRangeTest || !r.refusesShortRange);
    if (!r.refusesShortRange) {
        EXPECT_TRUE(ui.messages.isEmpty());
        return;
    }
    EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
    EXPECT_EQ(host->calls().last(), "Quo_MessageBox(Need at least 3 frames selected!)");  // nothing after it
    for (int i = 0; i < 6; ++i) EXPECT_EQ(frame(i), before[static_cast<size_t>(i)]) << i;
}

TEST_P(AnimatedEffectDialogs, ARunKeepsToItsRangeAndUndoPutsTheFramesBack) {
    const EffectRow& r = GetParam();
    for (const bool alpha : {false, true}) {
        if (alpha && !r.alpha) continue;
        patternedFrames(8);
        host->model().gotoFrame(6);
        auto d = r.open();
        if (alpha) d->findChild<QCheckBox*>(r.alpha)->setChecked(true);
        lvtest::range(*d, 2, 5);
        d->chkUndoSave->setChecked(true);
        host->setRecording(true);
        d->cmd_Run_Click();
        EXPECT_TRUE(ui.messages.isEmpty()) << alpha;
        EXPECT_EQ(host->calls().mid(host->calls().size() - 2), (QStringList{"Quo_GotoFrame(6)", "Quo_Refresh"}));
        EXPECT_EQ(host->model().currentFrame(), 6) << alpha;
        EXPECT_TRUE(d->cmd_Run->isEnabled());
        EXPECT_FALSE(frame(4) == before[4]) << alpha;
        for (const int i : {0, 1, 6, 7}) EXPECT_EQ(frame(i), before[static_cast<size_t>(i)]) << i << " " << alpha;
        d->cmdUndo_Click();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(frame(i), before[static_cast<size_t>(i)]) << i << " " << alpha;
        host->setRecording(false);
        host->clearCalls();
    }
}

TEST_P(AnimatedEffectDialogs, AFailedRunGivesTheHostAndApplyBack) {
    const EffectRow& r = GetParam();
    patternedFrames(6);
    KernelSpy spy;
    FailingView view(FailingView::Member::Progress, r.nth);
    if (r.watch) {
        r.watch(spy);
        spy.failAt(r.kernel, r.nth);
    } else {
        host->setView(&view);
    }
    auto d = r.open();
    d->cmd_Run_Click();
    host->setView(nullptr);
    EXPECT_EQ(ui.messages,
              QStringList{r.kernel ? QStringLiteral("The kernel %1 failed").arg(r.kernel) : view.message()});
    expectDialogGivenBack(*d, *d->cmd_Run);
    EXPECT_EQ(host->progress(), 0);
    EXPECT_FALSE(frame(r.lastWritten) == before[static_cast<size_t>(r.lastWritten)]);
    for (int i = r.lastWritten + 1; i < 6; ++i) EXPECT_EQ(frame(i), before[static_cast<size_t>(i)]) << i;
}

// The theme colours the dialog's labels, check boxes and options and, but for the animated threshold's, its
// buttons; a strength slider keeps the platform's colours.
TEST_P(AnimatedEffectDialogs, TheTheme) {
    const EffectRow& r = GetParam();
    QSettings theme(QSettings::defaultFormat(), QSettings::UserScope, "quorvelle");
    theme.setValue("Startup/Button_Fill_Color", 255);
    theme.setValue("Startup/Textbox_Fill_Color", 65280);
    theme.sync();
    patternedFrames(3);
    auto d = r.open();
    for (const QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
        const QColor expected =
            qobject_cast<const QPushButton*>(b)
                ? (r.themedButtons ? QColor(255, 0, 0) : QApplication::palette(b).color(QPalette::Button))
                : QColor(0, 255, 0);
        EXPECT_EQ(b->palette().color(qobject_cast<const QPushButton*>(b) ? QPalette::Button : QPalette::Window),
                  expected)
            << b->objectName().toStdString();
    }
    for (const QLabel* l : d->findChildren<QLabel*>())
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(0, 255, 0));
    for (const QSlider* s : d->findChildren<QSlider*>())
        EXPECT_EQ(s->palette().color(QPalette::Window), QApplication::palette(s).color(QPalette::Window));
}

INSTANTIATE_TEST_SUITE_P(EveryAnimatedEffect, AnimatedEffectDialogs, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<EffectRow>& info) { return std::string(info.param.name); });
