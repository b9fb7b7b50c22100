// A filter over 783 frames with the host's window open: its progress bar is painted all through the run, at
// a bounded rate, and a click the user makes meanwhile is dropped.
#include "filters/FilterTestKit.h"
#include "filters/NightVision.h"
#include "quorvelle/HostWindow.h"
#include "quorvelle/RunHold.h"
#include "support/DialogHelpers.h"
#include "support/TransitionTestKit.h"

#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// Counts the paints of the progress bar; at the first one the user clicks a button that takes input.
class ProgressPaints : public QObject {
public:
    ProgressPaints(QProgressBar* bar, QWidget* button) : button_(button) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        if (paints++ == 0) lvtest::postClick(button_);
        return false;
    }
    int paints = 0;

private:
    QWidget* button_;
};

}  // namespace

class LongRunPaint : public lvtest::TransitionTest {
protected:
    LongRunPaint() : TransitionTest(4, 3, {0, 0, 0}) {}
    ~LongRunPaint() override { quorvelle::RunHold::setClock(nullptr); }
};

TEST_F(LongRunPaint, TheProgressBarIsPaintedEverySecondAndAClickIsDropped) {
    constexpr int kFrames = 783;
    animation(kFrames);
    quorvelle::HostWindow window(*host);
    window.show();
    frmNightVision d;
    d.options[1]->setChecked(true);  // "Multiple Frames"
    lvtest::range(d, 0, kFrames - 1);
    d.show();
    QApplication::processEvents();
    auto* play = window.findChild<QPushButton*>();
    ProgressPaints paints(window.progressBar(), play);
    // Time goes on by 3 ms at every look at the clock: the run takes seconds as a long one does.
    qint64 now = 0;
    quorvelle::RunHold::setClock([&] { return now += 3; });

    d.cmd_Run->click();
    QApplication::processEvents();

    const qint64 seconds = now / 1000;
    ASSERT_GE(seconds, 5);
    EXPECT_GE(paints.paints, seconds);
    EXPECT_LE(paints.paints, now / quorvelle::RunHold::kPaintIntervalMs + 1);
    EXPECT_EQ(play->text(), "Play");  // the click did not start the playback
    for (int i : {0, 391, kFrames - 1}) EXPECT_EQ(frame(i), lvtest::nightVision(own(i))) << "filtered once: " << i;
}
