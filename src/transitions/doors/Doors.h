#pragma once
// The sixteen door transitions and their dialog: two panels at opposite edges, the left and right columns
// (horizontal doors) or the top and bottom rows (vertical doors), narrow from half the picture to nothing
// (open) or widen from nothing to half the picture (close). To turns the range into the source by its last
// frame, From brings it out of the source. The plain doors take the range from the dialog's lists as they
// stood when "Apply" started, whatever they are handed; the stored doors take the first (To) or last (From)
// frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure HDoorOpenTo, HDoorOpenFrom, HDoorCloseTo, HDoorCloseFrom;
extern const PlainProcedure VDoorOpenTo, VDoorOpenFrom, VDoorCloseTo, VDoorCloseFrom;
extern const StoredProcedure HDoorOpen2Stored, HDoorClose2Stored, HDoorOpenFromStored, HDoorCloseFromStored;
extern const StoredProcedure VDoorOpen2Stored, VDoorClose2Stored, VDoorOpenFromStored, VDoorCloseFromStored;

// The door dialog: the short source list and the four door kinds. "Apply" tests a stored range against the
// slot before it saves undo, and the empty lists only after it.
class frmDoors : public EffectDialog {
    Q_OBJECT
public:
    frmDoors();

    QComboBox* const cboDoorOptions;  // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
