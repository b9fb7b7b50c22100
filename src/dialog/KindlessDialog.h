#pragma once
// The effect dialog of a family with one kind of transition: no kind list, the direction and the source
// alone choose the procedure. The window and its places are those of the fade, dissolve and block-out
// dialogs; "Apply" tests the empty lists before the range, saves undo inside the run's disabled stretch
// and unlocks the host once more after the run; "Done" gives the pointer and the lock back. Its buttons
// keep the platform's face.
#include "dialog/DialogDescription.h"

namespace lv {

// What differs between the kindless dialogs: their names, sources, stored bounds and procedures, and for two
// of them the range tested first or the theme's fill on the buttons.
struct KindlessLook {
    QString formName = {}, caption = {}, sourceListName = {};
    QStringList sources = {};
    StoredBounds stored = {};
    TransitionOrder order = {};
    bool platformButtons = true;
    bool fillRereadsCount = false;
    std::vector<ProcedureRow> dispatch = {};
};
DialogDescription kindlessDialog(KindlessLook look);

}  // namespace lv
