#pragma once
// How the effects panel opens its dialogs: one live instance per dialog class, modeless, the panel hidden
// while it is open. A dialog's "Done" calls formDone(): the panel shows again and the dialog is released,
// so the next opening builds it anew. Lives in core so dialogs need not depend on the panel.
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace lv {

void setMainPanel(QWidget* panel);  // Mainfrm registers itself at start-up
QWidget* mainPanel();
void showMainPanel();               // Mainfrm.Show
void formDone(QWidget& form);       // hide, Mainfrm.Show, release (deleteLater)
void releaseForm(QWidget& form);    // release only: the next openForm builds a new instance
// The frame a window manager puts around a window is known only once it has framed the window, after it is
// placed: this is room for a title bar and borders of common managers.
inline const QMargins kFrameAllowance(6, 30, 6, 6);

// Moves a dialog about to be shown to where the panel stands (its frame's top left on the panel's), the
// place the panel leaves while the dialog is open; a dialog too large for that place is moved only as far
// as it takes to stand whole on the panel's screen.
void placeAtPanel(QWidget& form);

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
