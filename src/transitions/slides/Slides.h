#pragma once
// The slides and their dialog: one whole picture moves across another. A slide-in brings a picture in from
// one side until it covers the frame, a slide-out carries one out toward a side until it has gone. To turns
// the range into the source by its last frame, From starts from the source on its first frame. The plain
// slides take the range from the dialog's lists as they stood when "Apply" started; the stored slides take
// the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the kind's row, and the direction).
#define LV_SLIDE_PROCEDURES(plain, stored)                             \
    plain(SlideInFromLeftTo, To, 0, plainSlide<0, To>)                 \
    plain(SlideInFromLeftFrom, From, 0, plainSlide<0, From>)           \
    stored(SlideInFromLeftToStored, To, 0, storedSlide<0, To>)         \
    stored(SlideInFromLeftFromStored, From, 0, storedSlide<0, From>)   \
    plain(SlideOut2LeftTo, To, 1, plainSlide<1, To>)                   \
    plain(SlideOut2LeftFrom, From, 1, plainSlide<1, From>)             \
    stored(SlideOut2LeftToStored, To, 1, storedSlide<1, To>)           \
    stored(SlideOut2LeftFromStored, From, 1, storedSlide<1, From>)     \
    plain(SlideInFromRightTo, To, 2, plainSlide<2, To>)                \
    plain(SlideInFromRightFrom, From, 2, plainSlide<2, From>)          \
    stored(SlideInFromRightToStored, To, 2, storedSlide<2, To>)        \
    stored(SlideInFromRightFromStored, From, 2, storedSlide<2, From>)  \
    plain(SlideOut2RightTo, To, 3, plainSlide<3, To>)                  \
    plain(SlideOut2RightFrom, From, 3, plainSlide<3, From>)            \
    stored(SlideOut2RightToStored, To, 3, storedSlide<3, To>)          \
    stored(SlideOut2RightFromStored, From, 3, storedSlide<3, From>)    \
    plain(SlideInFromTopTo, To, 4, plainSlide<4, To>)                  \
    plain(SlideInFromTopFrom, From, 4, plainSlide<4, From>)            \
    stored(SlideInFromTopToStored, To, 4, storedSlide<4, To>)          \
    stored(SlideInFromTopFromStored, From, 4, storedSlide<4, From>)    \
    plain(SlideOut2TopTo, To, 5, plainSlide<5, To>)                    \
    plain(SlideOut2TopFrom, From, 5, plainSlide<5, From>)              \
    stored(SlideOut2TopToStored, To, 5, storedSlide<5, To>)            \
    stored(SlideOut2TopFromStored, From, 5, storedSlide<5, From>)      \
    plain(SlideInFromBottomTo, To, 6, plainSlide<6, To>)               \
    plain(SlideInFromBottomFrom, From, 6, plainSlide<6, From>)         \
    stored(SlideInFromBottomToStored, To, 6, storedSlide<6, To>)       \
    stored(SlideInFromBottomFromStored, From, 6, storedSlide<6, From>) \
    plain(SlideOut2BottomTo, To, 7, plainSlide<7, To>)                 \
    plain(SlideOut2BottomFrom, From, 7, plainSlide<7, From>)           \
    stored(SlideOut2BottomToStored, To, 7, storedSlide<7, To>)         \
    stored(SlideOut2BottomFromStored, From, 7, storedSlide<7, From>)
LV_DECLARE_PROCEDURES(LV_SLIDE_PROCEDURES)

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
