#pragma once
// The sixteen wipes and their dialog: an edge crosses the picture over the range, the source on one side
// of it. To turns the range into the source by its last frame; From starts from the source on the first
// frame. The plain wipes take the range from the dialog's lists as they stood when "Apply" started; the
// stored wipes take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "transitions/wipes/WipeGeometry.h"

namespace lv {

extern const PlainProcedure Wipe2RightTo, Wipe2LeftTo, Wipe2BottomTo, Wipe2TopTo;
extern const PlainProcedure Wipe2RightFrom, Wipe2LeftFrom, Wipe2BottomFrom, Wipe2TopFrom;
extern const StoredProcedure Wipe2RightToStored, Wipe2LeftToStored, Wipe2BottomToStored, Wipe2TopToStored;
extern const StoredProcedure Wipe2RightFromStored, Wipe2LeftFromStored, Wipe2BottomFromStored, Wipe2TopFromStored;

namespace wipes {
// Step j of n: To copies the source's box into the frame, From the frame's box into the source.
void boxStep(Side side, Direction d, RgbPlanes& frame, RgbPlanes& source, int32_t j, int32_t n, int32_t W, int32_t H);
}  // namespace wipes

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
