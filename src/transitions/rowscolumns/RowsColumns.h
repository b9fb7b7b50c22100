#pragma once
// The sixteen row and column transitions and their dialog: a band centred on the picture, of full width
// (rows) or full height (columns), widens from the centre line ("Open") or narrows towards it ("Close"), one
// picture inside it and the other around it. To turns the range into the source by its last frame, From
// brings it out of the source. The plain procedures take the range from the dialog's lists as they stood
// when "Apply" started; the stored ones take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure RowOpenTo, RowOpenFrom, RowCloseTo, RowCloseFrom;
extern const PlainProcedure ColumnOpenTo, ColumnOpenFrom, ColumnCloseTo, ColumnCloseFrom;
extern const StoredProcedure RowOpen2Stored, RowClose2Stored, ColumnOpen2Stored, ColumnClose2Stored;
extern const StoredProcedure RowOpenFromStored, RowCloseFromStored, ColumnOpenFromStored, ColumnCloseFromStored;

// The row and column dialog: the full source list and the four kinds; "Apply" refuses too short a range
// before empty lists.
class frmRowsColumns : public EffectDialog {
    Q_OBJECT
public:
    frmRowsColumns();

    QComboBox* const cboRCOptions;    // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
