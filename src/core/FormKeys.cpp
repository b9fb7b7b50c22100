/*
 * Gives forms the keys of a dialog: an event filter parented to the window turns a bare Escape
 * into a click on its done button, and setFocusOrder chains Tab through the window's controls in
 * reading order.
 */
#include "core/FormKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

namespace lv {

namespace {

class EscapePresses : public QObject {
public:
    EscapePresses(QWidget& window, QAbstractButton& done) : QObject(&window), done_(&done) {
        window.installEventFilter(this);
    }
    // A key the focused control leaves alone comes on to its window.
    bool eventFilter(QObject*, QEvent* e) override {
        // Every bare Escape is consumed, even when the button is hidden or disabled; other keys
        // pass on.
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        if (done_->isVisible() && done_->isEnabled()) done_->click();
        return true;
    }

private:
    QAbstractButton* done_;
};

}  // namespace

void escapePresses(QWidget& window, QAbstractButton& done) { new EscapePresses(window, done); }

void setFocusOrder(QWidget& window, const std::vector<QWidget*>& first) {
    struct Place {
        QWidget* w;
        QRect at;  // in the window
    };
    std::vector<Place> rest;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !(w->focusPolicy() & Qt::TabFocus) || std::ranges::find(first, w) != first.end())
            continue;
        // A control's own parts (an editable list's text box) go with the control.
        const QWidget* parent = w->parentWidget();
        if (parent != &window && (parent->focusPolicy() & Qt::TabFocus)) continue;
        rest.push_back({w, QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
    }
    // Sorting by top makes the front of rest the topmost control not yet placed, which leads each
    // row.
    std::ranges::stable_sort(rest, {}, [](const Place& p) { return p.at.top(); });
    std::vector<QWidget*> order(first);
    for (auto row = rest.begin(); row != rest.end();) {
        const QRect lead = row->at;
        // Moves the controls whose middle lies within the lead's top and bottom to the front,
        // keeping their order by top; for example, a lead spanning y 10..29 takes a control at top
        // 20, height 12 (middle 26), but not one at top 25, height 12 (middle 31).
        const auto end = std::stable_partition(row, rest.end(), [&](const Place& p) {
            const int middle = p.at.top() + p.at.height() / 2;
            return middle >= lead.top() && middle <= lead.bottom();
        });
        std::stable_sort(row, end, [](const Place& a, const Place& b) { return a.at.left() < b.at.left(); });
        for (auto p = row; p != end; ++p) order.push_back(p->w);
        row = end;
    }
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    if (!window.focusWidget() && !order.empty()) order.front()->setFocus();
}

}  // namespace lv
