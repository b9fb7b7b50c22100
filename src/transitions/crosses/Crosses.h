#pragma once
// The eight cross transitions and their dialog: a cross centred on the picture, the union of a column band
// of full height and a row band of full width, widens from the centre ("Cross Open") or narrows towards it
// ("Cross Close"), one picture inside it and the other around it. To turns the range into the source by its
// last frame, From brings it out of the source. The plain procedures take the range from the dialog's lists
// as they stood when "Apply" started; the stored ones take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the shape, the motion, the direction;
// plain: the frames visited past first and before last, when a frame is mixed, how the source starts each
// frame; stored: when a frame of the overlap is mixed).
#define LV_CROSS_PROCEDURES(plain, stored)                                                                        \
    plain(CrossOpenTo, To, 0, plainRun<Shape::Cross, Open, To, PlainWalk{.visitFrom = 1}>)                        \
    stored(CrossOpen2Stored, To, 0, storedRun<Shape::Cross, Open, To, PastFirst>)                                 \
    plain(CrossOpenFrom, From, 0, plainRun<Shape::Cross, Open, From, PlainWalk{.visitTo = -1, .mix = PastFirst}>) \
    stored(CrossOpenFromStored, From, 0, storedRun<Shape::Cross, Open, From, PastFirst>)                          \
    plain(CrossCloseTo, To, 1, plainRun<Shape::Cross, Close, To, kCloseTo>)                                       \
    stored(CrossClose2Stored, To, 1, storedRun<Shape::Cross, Close, To, BeforeLast>)                              \
    plain(CrossCloseFrom, From, 1, plainRun<Shape::Cross, Close, From, PlainWalk{.mix = BeforeLast}>)             \
    stored(CrossCloseFromStored, From, 1, storedRun<Shape::Cross, Close, From, BeforeLast>)
LV_DECLARE_PROCEDURES(LV_CROSS_PROCEDURES)

// The cross dialog: the full source list and the two cross kinds; "Apply" refuses empty lists before too
// short a range, and "Undo" ends on the first frame.
class frmCrosses : public EffectDialog {
    Q_OBJECT
public:
    frmCrosses();

    QComboBox* const cboCrossOptions;  // the source list
    QComboBox* const cboTransitions;   // the kind list

    static DialogDescription description();
};

}  // namespace lv
