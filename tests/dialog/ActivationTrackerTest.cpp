// "Activate" comes only when the focus moves between the program's own windows.
#include "dialog/ActivationTracker.h"
#include "quorvelle/HostUi.h"
#include "quorvelle/RunHold.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

using lv::ActivationTracker;

namespace {

class CountingForm : public QWidget, public lv::ActivatableForm {
public:
    CountingForm() : QWidget(nullptr, Qt::Window) { winId(); }
    void Form_Activate() override { ++count; }
    int count = 0;
};

QWindow* windowOf(QWidget& w) {
    w.winId();
    return w.windowHandle();
}

}  // namespace

TEST(ActivationTracker, OnlyMovesBetweenTheProgramsWindowsActivate) {
    ActivationTracker& t = ActivationTracker::instance();
    CountingForm form;
    QWidget panel(nullptr, Qt::Window);
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    QWidget popup(nullptr, Qt::Popup);

    t.windowFocused(windowOf(panel));
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 1);  // from the panel: the first showing

    t.windowFocused(windowOf(box));
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 1);  // a box closed

    t.windowFocused(nullptr);
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 1);  // back from another application

    t.windowFocused(windowOf(popup));
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 1);  // a drop-down list closed

    t.windowFocused(windowOf(panel));
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 2);  // from another window of the program
}

// The stand-in host's window runs in this process but is the host application's: coming back from it
// is coming back from another application, and must not reset a dialog's frame lists.
class HostLikeWindow : public QWidget, public quorvelle::HostView {
public:
    HostLikeWindow() : QWidget(nullptr, Qt::Window) {}
};

TEST(ActivationTracker, TheHostsWindowIsAnotherApplication) {
    ActivationTracker& t = ActivationTracker::instance();
    CountingForm form;
    QWidget panel(nullptr, Qt::Window);
    HostLikeWindow host;

    t.windowFocused(windowOf(panel));
    t.windowFocused(windowOf(form));
    ASSERT_EQ(form.count, 1);

    t.windowFocused(windowOf(host));
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 1);  // back from the host's window

    t.windowFocused(windowOf(panel));
    t.windowFocused(windowOf(host));
    t.windowFocused(windowOf(form));
    EXPECT_EQ(form.count, 2);  // the program's active window went from the panel to the form
}

// A window activated while a run holds the thread (the window system's focus reaching a window as the run
// paints) activates its form only once the run is over.
TEST(ActivationTracker, AnActivationDuringARunWaitsForItsEnd) {
    ActivationTracker& t = ActivationTracker::instance();
    CountingForm form;
    QWidget panel(nullptr, Qt::Window);
    panel.show();
    form.show();
    t.windowFocused(windowOf(panel));
    {
        quorvelle::RunHold hold;
        form.activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        t.windowFocused(windowOf(form));
        EXPECT_EQ(form.count, 0);
    }
    EXPECT_EQ(QGuiApplication::focusWindow(), windowOf(form));
    EXPECT_EQ(form.count, 1);
}
