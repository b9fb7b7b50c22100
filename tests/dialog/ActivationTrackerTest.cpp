// "Activate" comes only when the focus moves between the program's own windows.
#include "dialog/ActivationTracker.h"

#include <QDialog>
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
