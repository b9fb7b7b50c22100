// The slider's events and the focus leaving a control, driven by the events a user's hand and keys send.
#include "dialog/ControlEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

using lv::Slider;

namespace {

// A slider of 0..100 at 50 in a shown window, with every event it raises written down in order.
class SliderEvents : public ::testing::Test {
protected:
    SliderEvents() : slider(new Slider(&window)), other(new QLineEdit(&window)) {
        window.resize(300, 80);
        slider->setGeometry(10, 10, 200, 24);
        other->setGeometry(10, 40, 100, 24);
        slider->setRange(0, 100);
        slider->setPageStep(10);
        slider->setValue(50);
        for (auto [signal, name] : {std::pair{&Slider::Scroll, "Scroll"}, {&Slider::Change, "Change"},
                                    {&Slider::Click, "Click"}, {&Slider::MouseUp, "MouseUp"},
                                    {&Slider::Validate, "Validate"}})
            QObject::connect(slider, signal, [this, name] { events << name; });
    }

    void key(Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(slider, &press);
    }
    void mouse(QEvent::Type type, QPoint at) {
        QMouseEvent e(type, at, slider->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slider, &e);
    }
    bool focused(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == w;
    }

    QWidget window;
    Slider* slider;
    QLineEdit* other;
    QStringList events;
};

}  // namespace

TEST_F(SliderEvents, CodeChangesTheValueWithoutAScroll) {
    slider->setValue(70);
    slider->setValue(70);
    EXPECT_EQ(events, QStringList{"Change"});
}

TEST_F(SliderEvents, TheKeysScrollThenChange) {
    key(Qt::Key_Right);
    EXPECT_EQ(slider->value(), 51);
    slider->setValue(100);
    key(Qt::Key_Right);  // at the end nothing moves
    EXPECT_EQ(events, (QStringList{"Scroll", "Change", "Change"}));
}

// A press on the track moves the thumb; the release tells MouseUp and, over the slider, Click.
TEST_F(SliderEvents, APressOnTheTrackScrollsAndItsReleaseIsAMouseUpAndAClick) {
    const QPoint end(slider->width() - 3, slider->height() / 2);
    mouse(QEvent::MouseButtonPress, end);
    mouse(QEvent::MouseButtonRelease, end);
    EXPECT_GT(slider->value(), 50);
    EXPECT_EQ(events, (QStringList{"Scroll", "Change", "MouseUp", "Click"}));

    events.clear();
    mouse(QEvent::MouseButtonPress, end);
    mouse(QEvent::MouseButtonRelease, QPoint(end.x(), 200));  // released away from it
    EXPECT_EQ(events.mid(events.indexOf("MouseUp")), QStringList{"MouseUp"});
}

TEST_F(SliderEvents, ValidateIsTheFocusLeavingForAnotherControlOfTheWindow) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    if (!focused(slider)) GTEST_SKIP() << "this platform gives no keyboard focus";
    QWidget elsewhere;
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(events.isEmpty()) << "another window's activation is no leaving";

    window.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(focused(slider));
    ASSERT_TRUE(focused(other));
    EXPECT_EQ(events, QStringList{"Validate"});
}
