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

}  // namespace lv
