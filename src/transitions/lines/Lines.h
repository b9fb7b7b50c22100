#pragma once
// The line transitions and their dialog: a line mask gives every row (to the left or right) or column (up
// or down) a ramp, and the incoming picture spreads along the ramps as the level rises over the range.
// To turns the range into the source by its last frame; From starts the range on the source. The plain
// procedures take the range and the source's text as the dialog passes them, hold no lock and end by
// redrawing the host; the stored ones take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the mask's rule and the direction).
#define LV_LINE_PROCEDURES(plain, stored)                               \
    plain(LinesToLeftTo, To, 0, plainLines<ToLeft, To>)                 \
    stored(LinesToLeft2Stored, To, 0, storedLines<ToLeft, To>)          \
    plain(LinesToLeftFrom, From, 0, plainLines<ToLeft, From>)           \
    stored(LinesToLeftFromStored, From, 0, storedLines<ToLeft, From>)   \
    plain(LinesToRightTo, To, 1, plainLines<ToRight, To>)               \
    stored(LinesToRight2Stored, To, 1, storedLines<ToRight, To>)        \
    plain(LinesToRightFrom, From, 1, plainLines<ToRight, From>)         \
    stored(LinesToRightFromStored, From, 1, storedLines<ToRight, From>) \
    plain(LinesUpTo, To, 2, plainLines<Up, To>)                         \
    stored(LinesUp2Stored, To, 2, storedLines<Up, To>)                  \
    plain(LinesUpFrom, From, 2, plainLines<Up, From>)                   \
    stored(LinesUpFromStored, From, 2, storedLines<Up, From>)           \
    plain(LinesDownTo, To, 3, plainLines<Down, To>)                     \
    stored(LinesDown2Stored, To, 3, storedLines<Down, To>)              \
    plain(LinesDownFrom, From, 3, plainLines<Down, From>)               \
    stored(LinesDownFromStored, From, 3, storedLines<Down, From>)
LV_DECLARE_PROCEDURES(LV_LINE_PROCEDURES)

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
