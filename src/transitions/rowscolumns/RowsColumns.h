#pragma once
// The sixteen row and column transitions and their dialog: a band centred on the picture, of full width
// (rows) or full height (columns), widens from the centre line ("Open") or narrows towards it ("Close"), one
// picture inside it and the other around it. To turns the range into the source by its last frame, From
// brings it out of the source. The plain procedures take the range from the dialog's lists as they stood
// when "Apply" started; the stored ones take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the shape, the motion, the direction;
// plain: the frames visited past first and before last, when a frame is mixed, how the source starts each
// frame; stored: when a frame of the overlap is mixed).
#define LV_ROW_COLUMN_PROCEDURES(plain, stored)                                                                 \
    plain(RowOpenTo, To, 0, plainRun<Shape::Rows, Open, To, PlainWalk{.visitFrom = 1}>)                         \
    stored(RowOpen2Stored, To, 0, storedRun<Shape::Rows, Open, To, Always>)                                     \
    plain(RowOpenFrom, From, 0, plainRun<Shape::Rows, Open, From, PlainWalk{.mix = PastFirst}>)                 \
    stored(RowOpenFromStored, From, 0, storedRun<Shape::Rows, Open, From, PastFirst>)                           \
    plain(RowCloseTo, To, 1, plainRun<Shape::Rows, Close, To, kRowCloseTo>)                                     \
    stored(RowClose2Stored, To, 1, storedRun<Shape::Rows, Close, To, BeforeLast>)                               \
    plain(RowCloseFrom, From, 1, plainRun<Shape::Rows, Close, From, kRowCloseFrom>)                             \
    stored(RowCloseFromStored, From, 1, storedRun<Shape::Rows, Close, From, BeforeLast>)                        \
    plain(ColumnOpenTo, To, 2, plainRun<Shape::Columns, Open, To, PlainWalk{}>)                                 \
    stored(ColumnOpen2Stored, To, 2, storedRun<Shape::Columns, Open, To, PastFirst>)                            \
    plain(ColumnOpenFrom, From, 2, plainRun<Shape::Columns, Open, From, PlainWalk{}>)                           \
    stored(ColumnOpenFromStored, From, 2, storedRun<Shape::Columns, Open, From, PastFirst>)                     \
    plain(ColumnCloseTo, To, 3, plainRun<Shape::Columns, Close, To, PlainWalk{.renew = Renewal::Remade}>)       \
    stored(ColumnClose2Stored, To, 3, storedRun<Shape::Columns, Close, To, BeforeLast>)                         \
    plain(ColumnCloseFrom, From, 3, plainRun<Shape::Columns, Close, From, PlainWalk{.renew = Renewal::Remade}>) \
    stored(ColumnCloseFromStored, From, 3, storedRun<Shape::Columns, Close, From, BeforeLast>)
LV_DECLARE_PROCEDURES(LV_ROW_COLUMN_PROCEDURES)

// The row and column dialog: the full source list and the four kinds; "Apply" refuses too short a range
// before empty lists.
class frmRowsColumns : public EffectDialog {
    Q_OBJECT
public:
    frmRowsColumns();

    QComboBox* const cboRCOptions;    // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
