/*
 * Turns Qt's slider and focus signals into the dialogs' control events. FocusLeaving filters its
 * control's FocusOut and calls the handler only when another control of the same window takes the
 * focus. Slider sets a flag when a user action moves the thumb away from the value, so the
 * valueChanged that follows raises Scroll before Change; a value set by code raises only Change.
 */
#include "dialog/ControlEvents.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

namespace lv {

namespace {

class FocusLeaving : public QObject {
public:
    FocusLeaving(QWidget& control, std::function<void()> handler)
        : QObject(&control), control_(control), handler_(std::move(handler)) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Qt names the widget taking the focus before it tells the one losing it.
        if (watched == &control_ && e->type() == QEvent::FocusOut) {
            const QWidget* now = QApplication::focusWidget();
            // No focus widget, or one in another window, means the focus went elsewhere: that is
            // not a leaving, so the handler is not run.
            if (now && now != &control_ && now->window() == control_.window()) handler_();
        }
        return false;
    }

private:
    QWidget& control_;
    std::function<void()> handler_;
};

}  // namespace

// The filter is parented to the control, so it is deleted with it.
void onFocusLeaving(QWidget& control, std::function<void()> handler) { new FocusLeaving(control, std::move(handler)); }

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // Every move of the user's comes as an action whose new position the value then takes.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] { userMove_ = sliderPosition() != value(); });
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (userMove_) {
            // The flag is cleared before Scroll so that a handler setting the value again raises
            // only Change.
            userMove_ = false;
            emit Scroll();
        }
        emit Change();
    });
    onFocusLeaving(*this, [this] { emit Validate(); });
}

void Slider::mouseReleaseEvent(QMouseEvent* e) {
    QSlider::mouseReleaseEvent(e);
    emit MouseUp();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

Slider* makeSlider(QWidget& parent, const QString& name, int min, int max, int value, int largeChange) {
    auto* s = new Slider(&parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setSingleStep(1);
    s->setPageStep(largeChange);
    // This comes after setRange, so the first position is clamped into the new range: range 5..10
    // with value 3 gives 5.
    s->setValue(value);
    s->setProperty("lvKeepColors", true);
    return s;
}

}  // namespace lv
