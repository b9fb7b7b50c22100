// A run's hold on the thread: the windows paint at a bounded rate while nothing else of the event loop runs
// (no playback step, no input, no close), and what was held back happens once the run is over.
#include "quorvelle/HostWindow.h"
#include "quorvelle/RunHold.h"
#include "support/HostFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QWindow>
#include <gtest/gtest.h>

using quorvelle::RunHold;

namespace {

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

class RunHoldTest : public lvtest::HostFixture {
protected:
    RunHoldTest() {
        RunHold::setClock([this] { return now; });
    }
    ~RunHoldTest() override { RunHold::setClock(nullptr); }
    qint64 now = 0;
};

}  // namespace

TEST_F(RunHoldTest, WindowsPaintAtABoundedRateAndNothingElseRuns) {
    makeAnimation(8, 6, 5);
    quorvelle::HostWindow w(*host);
    w.show();
    auto* other = new QPushButton(QStringLiteral("Other"));
    other->setAttribute(Qt::WA_DeleteOnClose);
    int clicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++clicks; });
    other->show();
    QApplication::processEvents();
    w.findChild<QPushButton*>()->click();  // the playback starts; its next step waits for the event loop
    ASSERT_EQ(host->model().currentFrame(), 0);
    PaintCount paints(other);
    bool closed = false;
    QObject::connect(other, &QObject::destroyed, [&] { closed = true; });
    {
        RunHold hold;
        QCoreApplication::postEvent(other, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(other, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(other->windowHandle(), new QCloseEvent);  // the window's close box
        for (int step = 0; step < 200; ++step) {  // 200 steps of 5 ms: one second
            now += 5;
            other->update();
            RunHold::paintWindows();
        }
        EXPECT_GE(paints.paints, 25);
        EXPECT_LE(paints.paints, 31);
        EXPECT_EQ(host->model().currentFrame(), 0);  // the playback did not step
        EXPECT_TRUE(other->isVisible());
        const int before = paints.paints;
        other->update();
        RunHold::paintWindows();  // at the same moment: no second pass
        EXPECT_EQ(paints.paints, before);
    }
    EXPECT_EQ(clicks, 0);  // the keys were dropped, not replayed
    EXPECT_TRUE(other->isVisible());
    QApplication::processEvents();  // the close held back comes with the event loop
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed);
    w.stopPlayback();
}

TEST_F(RunHoldTest, OutsideARunNothingIsPumped) {
    QPushButton b(QStringLiteral("B"));
    int clicks = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] { ++clicks; });
    b.show();
    QCoreApplication::postEvent(&b, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(&b, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    now += 1000;
    RunHold::paintWindows();
    EXPECT_EQ(clicks, 0);  // still queued, for the event loop
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    bool ran = false;
    RunHold::whenDone([&] { ran = true; });
    EXPECT_TRUE(ran);
}
