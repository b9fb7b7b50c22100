#pragma once
// The line transitions and their dialog: a line mask gives every row (to the left or right) or column (up
// or down) a ramp, and the incoming picture spreads along the ramps as the level rises over the range.
// To turns the range into the source by its last frame; From starts the range on the source. The plain
// procedures take the range and the source's text as the dialog passes them, hold no lock and end by
// redrawing the host; the stored ones take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure LinesToLeftTo, LinesToRightTo, LinesUpTo, LinesDownTo;
extern const PlainProcedure LinesToLeftFrom, LinesToRightFrom, LinesUpFrom, LinesDownFrom;
extern const StoredProcedure LinesToLeft2Stored, LinesToRight2Stored, LinesUp2Stored, LinesDown2Stored;
extern const StoredProcedure LinesToLeftFromStored, LinesToRightFromStored, LinesUpFromStored, LinesDownFromStored;

// The line dialog: the full source list and the four line kinds.
class frmLines : public EffectDialog {
    Q_OBJECT
public:
    frmLines();

    QComboBox* const cboLineOptions;  // the source list
    QComboBox* const cboTransitions;  // "Lines to Left", "Lines to Right", "Lines Up", "Lines Down"

    static DialogDescription description();
};

}  // namespace lv
