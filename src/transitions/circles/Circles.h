#pragma once
// The circle transitions and their dialog: a disc in the middle of the picture opens to the whole picture or
// closes towards the middle, in the order of the circle mask. The plain procedures take the range and the
// source's text and turn a copy of the mask into a cut at each frame's level; the stored ones take the first
// (To) or last (From) frame and a slot and mix through the mask itself. The mask is drawn on the dialog's
// PreviewBox, which the run finds in its snapshot.
#include "core/PictureBox.h"
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work.
#define LV_CIRCLE_PROCEDURES(plain, stored)                                                     \
    plain(CirclesOpenTo, To, 0, plainCircle<true, true>)                                        \
    stored(CirclesOpenToStored, To, 0, storedCircle<To, kOpenTo, CircleRadius::Sum>)            \
    plain(CirclesOpenFrom, From, 0, plainCircle<true, false>)                                   \
    stored(CirclesOpenFromStored, From, 0, storedCircle<From, kOpenFrom, CircleRadius::Root>)   \
    plain(CirclesCloseTo, To, 1, plainCircle<false, false>)                                     \
    stored(CirclesCloseToStored, To, 1, storedCircle<To, kCloseTo, CircleRadius::Sum>)          \
    plain(CirclesCloseFrom, From, 1, plainCircle<false, true>)                                  \
    stored(CirclesCloseFromStored, From, 1, storedCircle<From, kCloseFrom, CircleRadius::Root>)
LV_DECLARE_PROCEDURES(LV_CIRCLE_PROCEDURES)

// The circle dialog: the full source list and the circle's kinds, opened centred on the screen, with the
// mask's drawing surface: a picture box the dialog never touches, handed to its runs to draw on.
class frmCircles : public EffectDialog {
    Q_OBJECT
public:
    frmCircles();
    QComboBox* const cboCircleOptions;  // the source list
    QComboBox* const cboTransitions;    // "Circle Open", "Circle Close"
    PictureBox* const PreviewBox;
    static DialogDescription description();
    RunSnapshot snapshot() const override;
};

}  // namespace lv
