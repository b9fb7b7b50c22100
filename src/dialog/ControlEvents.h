#pragma once
// The control events the dialogs' handlers answer, as the Qt widgets give them.
//
// A Slider raises Scroll when the user moves its thumb (dragging it, a press on its track, the keys, the
// wheel), Change at every change of its value, also one made by code, Click when a mouse button pressed on
// it is released over it, and MouseUp at every release after a press on it (on the track as on the thumb,
// where QSlider::sliderReleased tells only of the thumb). A user's move raises Scroll, then Change.
//
// Validate and LostFocus, of any control: the focus leaves it for another control of the same window. The
// activation of another window or program is not a leaving: the control keeps its window's focus.
#include <QSlider>
#include <functional>

namespace lv {

// Runs handler whenever the focus leaves control for another control of control's window.
void onFocusLeaving(QWidget& control, std::function<void()> handler);

class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent);  // horizontal, as every dialog's slider

signals:
    void Scroll();
    void Change();
    void Click();
    void MouseUp();
    void Validate();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool userMove_ = false;  // the value about to change comes from the user's action
};

// A form's slider in its design state: its name, range, small step 1, large step and first position. The
// theme leaves it its own colours.
Slider* makeSlider(QWidget& parent, const QString& name, int min, int max, int value, int largeChange = 1);

// handler answers the slider's Click, Scroll, Change and Validate alike, as a setting's handlers do.
template <class Receiver, class Handler>
void onEverySliderEvent(Slider* slider, Receiver* receiver, Handler handler) {
    for (auto event : {&Slider::Click, &Slider::Scroll, &Slider::Change, &Slider::Validate})
        QObject::connect(slider, event, receiver, handler);
}

}  // namespace lv
