#pragma once
// The venetian-blind transitions and their dialog: slats of rows (horizontal) or of columns (vertical) open
// onto the incoming picture as the level rises over the range. To turns the range into the source by its
// last frame; From starts the range on the source. The plain procedures take the range and the source's
// text as the dialog passes them, hold no lock and end by redrawing the host; the stored ones take the first
// (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the slats and the direction).
#define LV_BLIND_PROCEDURES(plain, stored)                          \
    plain(HBlindsTo, To, 0, plainBlinds<Horizontal, To>)            \
    stored(HBlinds2Stored, To, 0, storedBlinds<Horizontal, To>)     \
    plain(HBlindsFrom, From, 0, plainBlinds<Horizontal, From>)      \
    stored(HBlindsFromStored, From, 0, storedBlinds<Horizontal, From>) \
    plain(VBlindsTo, To, 1, plainBlinds<Vertical, To>)              \
    stored(VBlinds2Stored, To, 1, storedBlinds<Vertical, To>)       \
    plain(VBlindsFrom, From, 1, plainBlinds<Vertical, From>)        \
    stored(VBlindsFromStored, From, 1, storedBlinds<Vertical, From>)
LV_DECLARE_PROCEDURES(LV_BLIND_PROCEDURES)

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
