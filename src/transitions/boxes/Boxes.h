#pragma once
// The eight box transitions and their dialog: a rectangle centred on the picture grows out of the centre
// ("Box Open") or shrinks towards it ("Box Close"), one picture inside it and the other around it. To turns
// the range into the source by its last frame, From brings it out of the source. The plain procedures take
// the range from the dialog's lists as they stood when "Apply" started; the stored ones take the first (To)
// or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the shape, the motion, the direction;
// plain: the frames visited past first and before last, when a frame is mixed, how the source starts each
// frame; stored: when a frame of the overlap is mixed).
#define LV_BOX_PROCEDURES(plain, stored)                                                           \
    plain(BoxOpenTo, To, 0, plainRun<Shape::Box, Open, To, PlainWalk{.visitFrom = 1}>)             \
    stored(BoxOpen2Stored, To, 0, storedRun<Shape::Box, Open, To, PastFirst>)                      \
    plain(BoxOpenFrom, From, 0, plainRun<Shape::Box, Open, From, PlainWalk{.mix = PastFirst}>)     \
    stored(BoxOpenFromStored, From, 0, storedRun<Shape::Box, Open, From, PastFirst>)               \
    plain(BoxCloseTo, To, 1, plainRun<Shape::Box, Close, To, PlainWalk{.renew = Renewal::Remade}>) \
    stored(BoxClose2Stored, To, 1, storedRun<Shape::Box, Close, To, BeforeLast>)                   \
    plain(BoxCloseFrom, From, 1, plainRun<Shape::Box, Close, From, kCloseFrom>)                    \
    stored(BoxCloseFromStored, From, 1, storedRun<Shape::Box, Close, From, BeforeLast>)
LV_DECLARE_PROCEDURES(LV_BOX_PROCEDURES)

// The box dialog: the full source list and the two box kinds; "Apply" refuses empty lists before too short a
// range, and "Undo" ends on the first frame.
class frmBoxes : public EffectDialog {
    Q_OBJECT
public:
    frmBoxes();

    QComboBox* const cboBoxOptions;   // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
