#include "transitions/crosses/Crosses.h"

#include "transitions/boxes/CentredTransition.h"

namespace lv {

using enum Direction;
using namespace centred;

// Plain: the frames visited (first + from .. last + to), when a frame is mixed, how the source starts each
// frame. No cross is mixed at its thin end. Only CrossCloseTo, which writes into the source, starts each
// frame from a fresh one, reading the primary colour again.
constinit const PlainProcedure CrossOpenTo =
    plain<Shape::Cross, Open, To, PlainWalk{1, 0, Always, Renewal::None}>;
constinit const PlainProcedure CrossOpenFrom =
    plain<Shape::Cross, Open, From, PlainWalk{0, -1, PastFirst, Renewal::None}>;
constinit const PlainProcedure CrossCloseTo =
    plain<Shape::Cross, Close, To, PlainWalk{1, 0, BeforeLast, Renewal::RemadeReadingColour}>;
constinit const PlainProcedure CrossCloseFrom =
    plain<Shape::Cross, Close, From, PlainWalk{0, 0, BeforeLast, Renewal::None}>;
// Stored: when a frame of the overlap is mixed.
constinit const StoredProcedure CrossOpen2Stored = stored<Shape::Cross, Open, To, PastFirst>;
constinit const StoredProcedure CrossClose2Stored = stored<Shape::Cross, Close, To, BeforeLast>;
constinit const StoredProcedure CrossOpenFromStored = stored<Shape::Cross, Open, From, PastFirst>;
constinit const StoredProcedure CrossCloseFromStored = stored<Shape::Cross, Close, From, BeforeLast>;

DialogDescription frmCrosses::description() {
    DialogDescription d = dialog(Frame::ListsFirst, QStringLiteral("frmCrosses"), QStringLiteral("Lumvane-Crosses"),
                                 3195, QStringLiteral("cboCrossOptions"), {"Cross Open", "Cross Close"});
    d.dispatch = {
        {"CrossOpenTo", To, 0, CrossOpenTo},
        {"CrossOpen2Stored", To, 0, CrossOpen2Stored},
        {"CrossOpenFrom", From, 0, CrossOpenFrom},
        {"CrossOpenFromStored", From, 0, CrossOpenFromStored},
        {"CrossCloseTo", To, 1, CrossCloseTo},
        {"CrossClose2Stored", To, 1, CrossClose2Stored},
        {"CrossCloseFrom", From, 1, CrossCloseFrom},
        {"CrossCloseFromStored", From, 1, CrossCloseFromStored},
    };
    return d;
}

frmCrosses::frmCrosses() : EffectDialog(description()), cboCrossOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
