#pragma once
// The sixteen door transitions and their dialog: two panels at opposite edges, the left and right columns
// (horizontal doors) or the top and bottom rows (vertical doors), narrow from half the picture to nothing
// (open) or widen from nothing to half the picture (close). To turns the range into the source by its last
// frame, From brings it out of the source. The plain doors take the range from the dialog's lists as they
// stood when "Apply" started, whatever they are handed; the stored doors take the first (To) or last (From)
// frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the doors, the procedure's row of
// Doors.cpp and, plain, the first frame visited past the range's first).
#define LV_DOOR_PROCEDURES(plain, stored)                                  \
    plain(HDoorOpenTo, To, 0, plainDoor<H, kOpenTo, 1>)                    \
    stored(HDoorOpen2Stored, To, 0, storedDoor<H, To, kOpenTo>)            \
    plain(HDoorOpenFrom, From, 0, plainDoor<H, kOpenFrom, 0>)              \
    stored(HDoorOpenFromStored, From, 0, storedDoor<H, From, kOpenFrom>)   \
    plain(HDoorCloseTo, To, 1, plainDoor<H, kCloseTo, 0>)                  \
    stored(HDoorClose2Stored, To, 1, storedDoor<H, To, kClose2Stored>)     \
    plain(HDoorCloseFrom, From, 1, plainDoor<H, kCloseFrom, 0>)            \
    stored(HDoorCloseFromStored, From, 1, storedDoor<H, From, kCloseFromStored>) \
    plain(VDoorOpenTo, To, 2, plainDoor<V, kOpenTo, 1>)                    \
    stored(VDoorOpen2Stored, To, 2, storedDoor<V, To, kOpenTo>)            \
    plain(VDoorOpenFrom, From, 2, plainDoor<V, kOpenFrom, 0>)              \
    stored(VDoorOpenFromStored, From, 2, storedDoor<V, From, kOpenFrom>)   \
    plain(VDoorCloseTo, To, 3, plainDoor<V, kCloseTo, 0>)                  \
    stored(VDoorClose2Stored, To, 3, storedDoor<V, To, kClose2Stored>)     \
    plain(VDoorCloseFrom, From, 3, plainDoor<V, kCloseFrom, 0>)            \
    stored(VDoorCloseFromStored, From, 3, storedDoor<V, From, kCloseFromStored>)
LV_DECLARE_PROCEDURES(LV_DOOR_PROCEDURES)

// The door dialog: the short source list and the four door kinds.
class frmDoors : public EffectDialog {
    Q_OBJECT
public:
    frmDoors();

    QComboBox* const cboDoorOptions;  // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
