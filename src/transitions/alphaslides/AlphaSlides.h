#pragma once
// The thirty-two alpha slides and their dialog: the slides' kinds and offsets, with the moving picture
// carrying the frame's alpha plane along, so that it shows where that alpha is high, the picture beneath
// where it is low, and the picture beneath stays as it was wherever nothing moved over it. The plain alpha
// slides take the range from the dialog's lists as they stood when "Apply" started; the stored ones take
// the first (To) or last (From) frame and a slot, on the stored steps every alpha transition shares.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the slide kind, and the direction).
#define LV_ALPHA_SLIDE_PROCEDURES(plain, stored)                             \
    plain(ASlideInFromLeftTo, To, 0, plainAlphaSlide<0, To>)                 \
    stored(ASlideInFromLeft2Stored, To, 0, storedAlphaSlide<0, To>)          \
    plain(ASlideInFromLeftFrom, From, 0, plainAlphaSlide<0, From>)           \
    stored(ASlideInFromLeftFromStored, From, 0, storedAlphaSlide<0, From>)   \
    plain(ASlideOut2LeftTo, To, 1, plainAlphaSlide<1, To>)                   \
    stored(ASlideOut2Left2Stored, To, 1, storedAlphaSlide<1, To>)            \
    plain(ASlideOut2LeftFrom, From, 1, plainAlphaSlide<1, From>)             \
    stored(ASlideOut2LeftFromStored, From, 1, storedAlphaSlide<1, From>)     \
    plain(ASlideInFromRightTo, To, 2, plainAlphaSlide<2, To>)                \
    stored(ASlideInFromRight2Stored, To, 2, storedAlphaSlide<2, To>)         \
    plain(ASlideInFromRightFrom, From, 2, plainAlphaSlide<2, From>)          \
    stored(ASlideInFromRightFromStored, From, 2, storedAlphaSlide<2, From>)  \
    plain(ASlideOut2RightTo, To, 3, plainAlphaSlide<3, To>)                  \
    stored(ASlideOut2Right2Stored, To, 3, storedAlphaSlide<3, To>)           \
    plain(ASlideOut2RightFrom, From, 3, plainAlphaSlide<3, From>)            \
    stored(ASlideOut2RightFromStored, From, 3, storedAlphaSlide<3, From>)    \
    plain(ASlideInFromTopTo, To, 4, plainAlphaSlide<4, To>)                  \
    stored(ASlideInFromTop2Stored, To, 4, storedAlphaSlide<4, To>)           \
    plain(ASlideInFromTopFrom, From, 4, plainAlphaSlide<4, From>)            \
    stored(ASlideInFromTopFromStored, From, 4, storedAlphaSlide<4, From>)    \
    plain(ASlideOut2TopTo, To, 5, plainAlphaSlide<5, To>)                    \
    stored(ASlideOut2Top2Stored, To, 5, storedAlphaSlide<5, To>)             \
    plain(ASlideOut2TopFrom, From, 5, plainAlphaSlide<5, From>)              \
    stored(ASlideOut2TopFromStored, From, 5, storedAlphaSlide<5, From>)      \
    plain(ASlideInFromBottomTo, To, 6, plainAlphaSlide<6, To>)               \
    stored(ASlideInFromBottom2Stored, To, 6, storedAlphaSlide<6, To>)        \
    plain(ASlideInFromBottomFrom, From, 6, plainAlphaSlide<6, From>)         \
    stored(ASlideInFromBottomFromStored, From, 6, storedAlphaSlide<6, From>) \
    plain(ASlideOut2BottomTo, To, 7, plainAlphaSlide<7, To>)                 \
    stored(ASlideOut2Bottom2Stored, To, 7, storedAlphaSlide<7, To>)          \
    plain(ASlideOut2BottomFrom, From, 7, plainAlphaSlide<7, From>)           \
    stored(ASlideOut2BottomFromStored, From, 7, storedAlphaSlide<7, From>)
LV_DECLARE_PROCEDURES(LV_ALPHA_SLIDE_PROCEDURES)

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
