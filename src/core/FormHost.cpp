/*
 * Holds the main panel in a QPointer, which turns null once the panel is destroyed, so showing and
 * placing do nothing without it; releasing marks a form for openForm before deleting it later.
 */
#include "core/FormHost.h"

#include <QScreen>
#include <algorithm>

namespace lv {

namespace {
QPointer<QWidget> g_panel;
}

void setMainPanel(QWidget* panel) { g_panel = panel; }
QWidget* mainPanel() { return g_panel.data(); }

void showMainPanel() {
    if (g_panel) g_panel->show();
}

void placeAtPanel(QWidget& form) {
    const QWidget* panel = g_panel.data();
    if (!panel) return;
    QPoint at = panel->pos();
    if (const QScreen* screen = panel->screen()) {
        const QSize framed = form.size().grownBy(kFrameAllowance);
        const QRect room = screen->availableGeometry();
        // Because max is applied last, a form larger than the room starts at its left or top edge.
        at.setX(std::max(room.left(), std::min(at.x(), room.left() + room.width() - framed.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.top() + room.height() - framed.height())));
    }
    form.move(at);
}

void releaseForm(QWidget& form) {
    form.setProperty(kReleasedProperty, true);
    form.deleteLater();
}

void formDone(QWidget& form) {
    form.hide();
    showMainPanel();
    releaseForm(form);
}

}  // namespace lv
