#pragma once
// The slides and their dialog: one whole picture moves across another. A slide-in brings a picture in from
// one side until it covers the frame, a slide-out carries one out toward a side until it has gone. To turns
// the range into the source by its last frame, From starts from the source on its first frame. The plain
// slides take the range from the dialog's lists as they stood when "Apply" started; the stored slides take
// the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure SlideInFromLeftTo, SlideOut2LeftTo, SlideInFromRightTo, SlideOut2RightTo,
    SlideInFromTopTo, SlideOut2TopTo, SlideInFromBottomTo, SlideOut2BottomTo;
extern const PlainProcedure SlideInFromLeftFrom, SlideOut2LeftFrom, SlideInFromRightFrom, SlideOut2RightFrom,
    SlideInFromTopFrom, SlideOut2TopFrom, SlideInFromBottomFrom, SlideOut2BottomFrom;
extern const StoredProcedure SlideInFromLeftToStored, SlideOut2LeftToStored, SlideInFromRightToStored,
    SlideOut2RightToStored, SlideInFromTopToStored, SlideOut2TopToStored, SlideInFromBottomToStored,
    SlideOut2BottomToStored;
extern const StoredProcedure SlideInFromLeftFromStored, SlideOut2LeftFromStored, SlideInFromRightFromStored,
    SlideOut2RightFromStored, SlideInFromTopFromStored, SlideOut2TopFromStored, SlideInFromBottomFromStored,
    SlideOut2BottomFromStored;

// The slide dialog: the short source list and the eight slide kinds; "Apply" refuses empty lists before
// too short a range.
class frmSlides : public EffectDialog {
    Q_OBJECT
public:
    frmSlides();

    QComboBox* const cboSlideOptions;  // the source list
    QComboBox* const cboTransitions;   // the kind list

    static DialogDescription description();
};

}  // namespace lv
