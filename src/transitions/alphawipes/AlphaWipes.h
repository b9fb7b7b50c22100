#pragma once
// The sixteen alpha wipes and their dialog: the wipes' edge and box, with the source masked by each frame's
// alpha plane first, so a frame changes only where its alpha allows (the source where the alpha is 255,
// the frame itself where it is 0, a blend between). The plain alpha wipes take the range from the dialog's
// lists as they stood when "Apply" started; the stored ones take the first (To) or last (From) frame and a
// slot, on the stored steps every alpha transition shares.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests its blocks, Right, Left, Top (kind 3), Bottom (kind 2): name, arrow, kind,
// the work (the side the edge moves toward, and the direction).
#define LV_ALPHA_WIPE_PROCEDURES(plain, stored)                                  \
    plain(AWipe2RightTo, To, 0, plainAlphaWipe<Side::Right, To>)                 \
    stored(AWipe2RightToStored, To, 0, storedAlphaWipe<Side::Right, To>)         \
    plain(AWipe2RightFrom, From, 0, plainAlphaWipe<Side::Right, From>)           \
    stored(AWipe2RightFromStored, From, 0, storedAlphaWipe<Side::Right, From>)   \
    plain(AWipe2LeftTo, To, 1, plainAlphaWipe<Side::Left, To>)                   \
    stored(AWipe2LeftToStored, To, 1, storedAlphaWipe<Side::Left, To>)           \
    plain(AWipe2LeftFrom, From, 1, plainAlphaWipe<Side::Left, From>)             \
    stored(AWipe2LeftFromStored, From, 1, storedAlphaWipe<Side::Left, From>)     \
    plain(AWipe2TopTo, To, 3, plainAlphaWipe<Side::Top, To>)                     \
    stored(AWipe2TopToStored, To, 3, storedAlphaWipe<Side::Top, To>)             \
    plain(AWipe2TopFrom, From, 3, plainAlphaWipe<Side::Top, From>)               \
    stored(AWipe2TopFromStored, From, 3, storedAlphaWipe<Side::Top, From>)       \
    plain(AWipe2BottomTo, To, 2, plainAlphaWipe<Side::Bottom, To>)               \
    stored(AWipe2BottomToStored, To, 2, storedAlphaWipe<Side::Bottom, To>)       \
    plain(AWipe2BottomFrom, From, 2, plainAlphaWipe<Side::Bottom, From>)         \
    stored(AWipe2BottomFromStored, From, 2, storedAlphaWipe<Side::Bottom, From>)
LV_DECLARE_PROCEDURES(LV_ALPHA_WIPE_PROCEDURES)

// The alpha wipe dialog: the wipe dialog's controls and kinds, its own caption, bounds and procedures.
class frmAlphaWipes : public EffectDialog {
    Q_OBJECT
public:
    frmAlphaWipes();

    QComboBox* const cboWipeOptions;  // the source list
    QComboBox* const cboTransitions;  // the kind list: the wipe's direction

    static DialogDescription description();
};

}  // namespace lv
