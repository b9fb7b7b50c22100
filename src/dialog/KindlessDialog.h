#pragma once
// The effect dialog of a family with one kind of transition: no kind list, the direction and the source
// alone choose the procedure. The window and its places are those of the fade, dissolve and block-out
// dialogs; "Apply" tests the empty lists before the range, saves undo inside the run's disabled stretch
// and unlocks the host once more after the run; "Done" gives the pointer and the lock back. Its buttons
// keep the platform's face.
#include "dialog/DialogDescription.h"

namespace lv {

DialogDescription kindlessDialog(const QString& formName, const QString& caption, const QString& sourceListName,
                                 const QStringList& sources);

}  // namespace lv
