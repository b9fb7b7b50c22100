#pragma once
// How the effects panel opens its dialogs: one live instance per dialog class, modeless, the panel
// hidden while it is open. A dialog's "Done" calls formDone(): the panel shows again and the dialog is
// released, so the next opening builds it anew.
#include <QPointer>
#include <QWidget>

namespace lv {

void showMainPanel();            // Mainfrm.Show
void formDone(QWidget& form);    // hide, Mainfrm.Show, release

}  // namespace lv
