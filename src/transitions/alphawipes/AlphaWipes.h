#pragma once
// The sixteen alpha wipes and their dialog: the wipes' edge and box, with the source masked by each frame's
// alpha plane first, so a frame changes only where its alpha allows (the source where the alpha is 255,
// the frame itself where it is 0, a blend between). The plain alpha wipes take the range from the dialog's
// lists as they stood when "Apply" started; the stored ones take the first (To) or last (From) frame and a
// slot, on the stored steps every alpha transition shares.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure AWipe2RightTo, AWipe2LeftTo, AWipe2BottomTo, AWipe2TopTo;
extern const PlainProcedure AWipe2RightFrom, AWipe2LeftFrom, AWipe2BottomFrom, AWipe2TopFrom;
extern const StoredProcedure AWipe2RightToStored, AWipe2LeftToStored, AWipe2BottomToStored, AWipe2TopToStored;
extern const StoredProcedure AWipe2RightFromStored, AWipe2LeftFromStored, AWipe2BottomFromStored,
    AWipe2TopFromStored;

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
