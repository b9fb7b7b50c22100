#pragma once
// The sixteen wipes and their dialog: an edge crosses the picture over the range, the source on one side
// of it. To turns the range into the source by its last frame; From starts from the source on the first
// frame. The plain wipes take the range from the dialog's lists as they stood when "Apply" started; the
// stored wipes take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests its blocks, Right, Left, Top (kind 3), Bottom (kind 2): name, arrow, kind,
// the work (the side the edge moves toward, and the direction).
#define LV_WIPE_PROCEDURES(plain, stored)                                   \
    plain(Wipe2RightTo, To, 0, plainWipe<Side::Right, To>)                  \
    stored(Wipe2RightToStored, To, 0, storedWipe<Side::Right, To>)         \
    plain(Wipe2RightFrom, From, 0, plainWipe<Side::Right, From>)            \
    stored(Wipe2RightFromStored, From, 0, storedWipe<Side::Right, From>)   \
    plain(Wipe2LeftTo, To, 1, plainWipe<Side::Left, To>)                    \
    stored(Wipe2LeftToStored, To, 1, storedWipe<Side::Left, To>)           \
    plain(Wipe2LeftFrom, From, 1, plainWipe<Side::Left, From>)              \
    stored(Wipe2LeftFromStored, From, 1, storedWipe<Side::Left, From>)     \
    plain(Wipe2TopTo, To, 3, plainWipe<Side::Top, To>)                      \
    stored(Wipe2TopToStored, To, 3, storedWipe<Side::Top, To>)             \
    plain(Wipe2TopFrom, From, 3, plainWipe<Side::Top, From>)                \
    stored(Wipe2TopFromStored, From, 3, storedWipe<Side::Top, From>)       \
    plain(Wipe2BottomTo, To, 2, plainWipe<Side::Bottom, To>)                \
    stored(Wipe2BottomToStored, To, 2, storedWipe<Side::Bottom, To>)       \
    plain(Wipe2BottomFrom, From, 2, plainWipe<Side::Bottom, From>)          \
    stored(Wipe2BottomFromStored, From, 2, storedWipe<Side::Bottom, From>)
LV_DECLARE_PROCEDURES(LV_WIPE_PROCEDURES)

// The wipe dialog: the full source list and the four wipe directions.
class frmWipes : public EffectDialog {
    Q_OBJECT
public:
    frmWipes();

    QComboBox* const cboWipeOptions;  // the source list
    QComboBox* const cboTransitions;  // the kind list: the wipe's direction

    static DialogDescription description();
};

}  // namespace lv
