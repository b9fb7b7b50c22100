#pragma once
// How the effects panel opens its dialogs: one live instance per dialog class, modeless, the panel hidden
// while it is open. A dialog's "Done" calls formDone(): the panel shows again and the dialog is released,
// so the next opening builds it anew. Lives in core so dialogs need not depend on the panel.
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace lv {

void setMainPanel(QWidget* panel);  // Mainfrm registers itself at start-up
QWidget* mainPanel();
void showMainPanel();               // Mainfrm.Show
void formDone(QWidget& form);       // hide, Mainfrm.Show, release (deleteLater)
void releaseForm(QWidget& form);    // release only: the next openForm builds a new instance

// Set on a released form until the event loop deletes it, so that openForm never hands it out again.
inline constexpr const char* kReleasedProperty = "lvReleased";

// The one live instance of a dialog class: made on first call, reused while it lives.
template <class Form>
Form& openForm() {
    static QPointer<Form> live;
    if (!live || live->property(kReleasedProperty).toBool()) live = new Form();
    return *live;
}

}  // namespace lv
