#include "transitions/rowscolumns/RowsColumns.h"

#include "transitions/boxes/CentredTransition.h"

namespace lv {

using enum Direction;
using namespace centred;

// Plain: the frames visited (first + from .. last + to), when a frame is mixed, how the source starts each
// frame. The rows never mix a band at their thin end; the columns mix every frame, so where W leaves 3 on
// division by 4 the thin end is empty. A closing band starts each frame from a fresh source.
constinit const PlainProcedure RowOpenTo =
    plain<Shape::Rows, Open, To, PlainWalk{1, 0, Always, Renewal::None}>;
constinit const PlainProcedure RowOpenFrom =
    plain<Shape::Rows, Open, From, PlainWalk{0, 0, PastFirst, Renewal::None}>;
constinit const PlainProcedure RowCloseTo =
    plain<Shape::Rows, Close, To, PlainWalk{1, 0, BeforeLast, Renewal::Remade}>;
constinit const PlainProcedure RowCloseFrom =
    plain<Shape::Rows, Close, From, PlainWalk{0, 0, BeforeLast, Renewal::Remade}>;
constinit const PlainProcedure ColumnOpenTo =
    plain<Shape::Columns, Open, To, PlainWalk{0, 0, Always, Renewal::None}>;
constinit const PlainProcedure ColumnOpenFrom =
    plain<Shape::Columns, Open, From, PlainWalk{0, 0, Always, Renewal::None}>;
constinit const PlainProcedure ColumnCloseTo =
    plain<Shape::Columns, Close, To, PlainWalk{0, 0, Always, Renewal::Remade}>;
constinit const PlainProcedure ColumnCloseFrom =
    plain<Shape::Columns, Close, From, PlainWalk{0, 0, Always, Renewal::Remade}>;
// Stored: when a frame of the overlap is mixed. RowOpen2Stored mixes its first frame too: one row of stored
// frame 0 at the centre line.
constinit const StoredProcedure RowOpen2Stored = stored<Shape::Rows, Open, To, Always>;
constinit const StoredProcedure RowClose2Stored = stored<Shape::Rows, Close, To, BeforeLast>;
constinit const StoredProcedure ColumnOpen2Stored = stored<Shape::Columns, Open, To, PastFirst>;
constinit const StoredProcedure ColumnClose2Stored = stored<Shape::Columns, Close, To, BeforeLast>;
constinit const StoredProcedure RowOpenFromStored = stored<Shape::Rows, Open, From, PastFirst>;
constinit const StoredProcedure RowCloseFromStored = stored<Shape::Rows, Close, From, BeforeLast>;
constinit const StoredProcedure ColumnOpenFromStored = stored<Shape::Columns, Open, From, PastFirst>;
constinit const StoredProcedure ColumnCloseFromStored = stored<Shape::Columns, Close, From, BeforeLast>;

DialogDescription frmRowsColumns::description() {
    DialogDescription d =
        dialog(Frame::RangeFirst, QStringLiteral("frmRowsColumns"), QStringLiteral("Lumvane-Rows and Columns"), 3120,
               QStringLiteral("cboRCOptions"), {"Row Open", "Row Close", "Column Open", "Column Close"});
    d.dispatch = {
        {"RowOpenTo", To, 0, RowOpenTo},
        {"RowOpen2Stored", To, 0, RowOpen2Stored},
        {"RowOpenFrom", From, 0, RowOpenFrom},
        {"RowOpenFromStored", From, 0, RowOpenFromStored},
        {"RowCloseTo", To, 1, RowCloseTo},
        {"RowClose2Stored", To, 1, RowClose2Stored},
        {"RowCloseFrom", From, 1, RowCloseFrom},
        {"RowCloseFromStored", From, 1, RowCloseFromStored},
        {"ColumnOpenTo", To, 2, ColumnOpenTo},
        {"ColumnOpen2Stored", To, 2, ColumnOpen2Stored},
        {"ColumnOpenFrom", From, 2, ColumnOpenFrom},
        {"ColumnOpenFromStored", From, 2, ColumnOpenFromStored},
        {"ColumnCloseTo", To, 3, ColumnCloseTo},
        {"ColumnClose2Stored", To, 3, ColumnClose2Stored},
        {"ColumnCloseFrom", From, 3, ColumnCloseFrom},
        {"ColumnCloseFromStored", From, 3, ColumnCloseFromStored},
    };
    return d;
}

frmRowsColumns::frmRowsColumns() : EffectDialog(description()), cboRCOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
