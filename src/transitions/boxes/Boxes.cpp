#include "transitions/boxes/Boxes.h"

#include "transitions/boxes/CentredTransition.h"

namespace lv {

using enum Direction;
using namespace centred;

// Plain: the frames visited (first + from .. last + to), when a frame is mixed, how the source starts each
// frame. Both closing boxes start each frame from a fresh source, BoxCloseFrom although it only reads it.
constinit const PlainProcedure BoxOpenTo =
    plain<Shape::Box, Open, To, PlainWalk{1, 0, Always, Renewal::None}>;
constinit const PlainProcedure BoxOpenFrom =
    plain<Shape::Box, Open, From, PlainWalk{0, 0, PastFirst, Renewal::None}>;
constinit const PlainProcedure BoxCloseTo =
    plain<Shape::Box, Close, To, PlainWalk{0, 0, Always, Renewal::Remade}>;
constinit const PlainProcedure BoxCloseFrom =
    plain<Shape::Box, Close, From, PlainWalk{0, -1, Always, Renewal::Remade}>;
// Stored: when a frame of the overlap is mixed.
constinit const StoredProcedure BoxOpen2Stored = stored<Shape::Box, Open, To, PastFirst>;
constinit const StoredProcedure BoxClose2Stored = stored<Shape::Box, Close, To, BeforeLast>;
constinit const StoredProcedure BoxOpenFromStored = stored<Shape::Box, Open, From, PastFirst>;
constinit const StoredProcedure BoxCloseFromStored = stored<Shape::Box, Close, From, BeforeLast>;

DialogDescription frmBoxes::description() {
    DialogDescription d = dialog(Frame::ListsFirst, QStringLiteral("frmBoxes"), QStringLiteral("Lumvane-Boxes"), 3195,
                                 QStringLiteral("cboBoxOptions"), {"Box Open", "Box Close"});
    d.dispatch = {
        {"BoxOpenTo", To, 0, BoxOpenTo},         {"BoxOpen2Stored", To, 0, BoxOpen2Stored},
        {"BoxOpenFrom", From, 0, BoxOpenFrom},   {"BoxOpenFromStored", From, 0, BoxOpenFromStored},
        {"BoxCloseTo", To, 1, BoxCloseTo},       {"BoxClose2Stored", To, 1, BoxClose2Stored},
        {"BoxCloseFrom", From, 1, BoxCloseFrom}, {"BoxCloseFromStored", From, 1, BoxCloseFromStored},
    };
    return d;
}

frmBoxes::frmBoxes() : EffectDialog(description()), cboBoxOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
