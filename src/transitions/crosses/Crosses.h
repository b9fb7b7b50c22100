#pragma once
// The eight cross transitions and their dialog: a cross centred on the picture, the union of a column band
// of full height and a row band of full width, widens from the centre ("Cross Open") or narrows towards it
// ("Cross Close"), one picture inside it and the other around it. To turns the range into the source by its
// last frame, From brings it out of the source. The plain procedures take the range from the dialog's lists
// as they stood when "Apply" started; the stored ones take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure CrossOpenTo, CrossOpenFrom, CrossCloseTo, CrossCloseFrom;
extern const StoredProcedure CrossOpen2Stored, CrossClose2Stored, CrossOpenFromStored, CrossCloseFromStored;

// The cross dialog: the full source list and the two cross kinds; "Apply" refuses empty lists before too
// short a range, and "Undo" ends on the first frame.
class frmCrosses : public EffectDialog {
    Q_OBJECT
public:
    frmCrosses();

    QComboBox* const cboCrossOptions;  // the source list
    QComboBox* const cboTransitions;   // the kind list

    static DialogDescription description();
};

}  // namespace lv
