#include "core/FormHost.h"

namespace lv {

namespace {
QPointer<QWidget> g_panel;
}

void setMainPanel(QWidget* panel) { g_panel = panel; }
QWidget* mainPanel() { return g_panel.data(); }

void showMainPanel() {
    if (g_panel) g_panel->show();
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
