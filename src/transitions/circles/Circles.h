#pragma once
// The circle transitions and their dialog: a disc in the middle of the picture opens to the whole picture or
// closes towards the middle, in the order of the circle mask. The plain procedures take the range and the
// source's text and turn a copy of the mask into a cut at each frame's level; the stored ones take the first
// (To) or last (From) frame and a slot and mix through the mask itself. The mask is drawn on the dialog's
// PreviewBox, which the run finds in its snapshot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure CirclesOpenTo, CirclesOpenFrom, CirclesCloseTo, CirclesCloseFrom;
extern const StoredProcedure CirclesOpenToStored, CirclesOpenFromStored, CirclesCloseToStored, CirclesCloseFromStored;

// The shape dialog with the circle's kinds, opened centred on the screen, with the mask's drawing surface.
class frmCircles : public EffectDialog {
    Q_OBJECT
public:
    frmCircles();
    QComboBox* const cboCircleOptions;  // the source list
    QComboBox* const cboTransitions;    // "Circle Open", "Circle Close"
    static DialogDescription description();
};

}  // namespace lv
