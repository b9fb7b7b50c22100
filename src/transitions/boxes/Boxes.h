#pragma once
// The eight box transitions and their dialog: a rectangle centred on the picture grows out of the centre
// ("Box Open") or shrinks towards it ("Box Close"), one picture inside it and the other around it. To turns
// the range into the source by its last frame, From brings it out of the source. The plain procedures take
// the range from the dialog's lists as they stood when "Apply" started; the stored ones take the first (To)
// or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure BoxOpenTo, BoxOpenFrom, BoxCloseTo, BoxCloseFrom;
extern const StoredProcedure BoxOpen2Stored, BoxClose2Stored, BoxOpenFromStored, BoxCloseFromStored;

// The box dialog: the full source list and the two box kinds; "Apply" refuses empty lists before too short a
// range, and "Undo" ends on the first frame.
class frmBoxes : public EffectDialog {
    Q_OBJECT
public:
    frmBoxes();

    QComboBox* const cboBoxOptions;   // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
