#pragma once
// The thirty-two alpha slides and their dialog: the slides' kinds and offsets, with the moving picture
// carrying the frame's alpha plane along, so that it shows where that alpha is high, the picture beneath
// where it is low, and the picture beneath stays as it was wherever nothing moved over it. The plain alpha
// slides take the range from the dialog's lists as they stood when "Apply" started; the stored ones take
// the first (To) or last (From) frame and a slot, on the stored steps every alpha transition shares.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure ASlideInFromLeftTo, ASlideOut2LeftTo, ASlideInFromRightTo, ASlideOut2RightTo,
    ASlideInFromTopTo, ASlideOut2TopTo, ASlideInFromBottomTo, ASlideOut2BottomTo;
extern const PlainProcedure ASlideInFromLeftFrom, ASlideOut2LeftFrom, ASlideInFromRightFrom, ASlideOut2RightFrom,
    ASlideInFromTopFrom, ASlideOut2TopFrom, ASlideInFromBottomFrom, ASlideOut2BottomFrom;
extern const StoredProcedure ASlideInFromLeft2Stored, ASlideOut2Left2Stored, ASlideInFromRight2Stored,
    ASlideOut2Right2Stored, ASlideInFromTop2Stored, ASlideOut2Top2Stored, ASlideInFromBottom2Stored,
    ASlideOut2Bottom2Stored;
extern const StoredProcedure ASlideInFromLeftFromStored, ASlideOut2LeftFromStored, ASlideInFromRightFromStored,
    ASlideOut2RightFromStored, ASlideInFromTopFromStored, ASlideOut2TopFromStored, ASlideInFromBottomFromStored,
    ASlideOut2BottomFromStored;

// The alpha slide dialog: the slide dialog's controls, kinds and checks, its own caption, stored bounds and
// procedures.
class frmAlphaSlides : public EffectDialog {
    Q_OBJECT
public:
    frmAlphaSlides();

    QComboBox* const cboSlideOptions;  // the source list
    QComboBox* const cboTransitions;   // the kind list

    static DialogDescription description();
};

}  // namespace lv
