#pragma once
// The venetian-blind transitions and their dialog: slats of rows (horizontal) or of columns (vertical) open
// onto the incoming picture as the level rises over the range. To turns the range into the source by its
// last frame; From starts the range on the source. The plain procedures take the range and the source's
// text as the dialog passes them, hold no lock and end by redrawing the host; the stored ones take the first
// (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure HBlindsTo, VBlindsTo, HBlindsFrom, VBlindsFrom;
extern const StoredProcedure HBlinds2Stored, VBlinds2Stored, HBlindsFromStored, VBlindsFromStored;

// The blind dialog: the full source list and the two slat kinds.
class frmBlinds : public EffectDialog {
    Q_OBJECT
public:
    frmBlinds();

    QComboBox* const cboBlindsOptions;  // the source list
    QComboBox* const cboTransitions;    // "Horizontal Blinds", "Vertical Blinds"

    static DialogDescription description();
};

}  // namespace lv
