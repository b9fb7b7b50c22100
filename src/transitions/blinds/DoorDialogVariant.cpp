/*
 * Builds a dialog description by copying the door dialog's and reshaping it: new form name,
 * caption and client size, its source list renamed, the lower controls raised, and chosen controls
 * placed anew.
 */
#include "transitions/blinds/DoorDialogVariant.h"

#include "transitions/doors/Doors.h"

namespace lv {

DialogDescription doorDialogVariant(const QString& formName, const QString& caption, int clientWidth,
                                    int clientHeight, const QString& sourceListName, int raise,
                                    const std::vector<ControlPlace>& moved) {
    static const QStringList lower{"lblKeyIn", "cboFrameStart", "lblKeyOut", "cboFrameEnd",
                                   "chkUndoSave", "cmd_Run", "cmdUndo", "cmdCancel"};
    DialogDescription d = frmDoors::description();
    d.formName = formName;
    d.caption = caption;
    d.clientWidth = clientWidth;
    d.clientHeight = clientHeight;
    for (ControlPlace& c : d.layout) {
        // The rename comes first, so moved can place the source list by its new name.
        if (c.name == d.sourceListName) c.name = sourceListName;
        if (lower.contains(c.name)) c.top -= raise;
        for (const ControlPlace& m : moved)
            if (m.name == c.name) {
                c.left = m.left;
                c.top = m.top;
                c.width = m.width;
                c.height = m.height;
            }
    }
    // Set only after the loop, which matches against the door dialog's own source list name.
    d.sourceListName = sourceListName;
    return d;
}

}  // namespace lv
