#include "transitions/wipes/Wipes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/wipes/WipeGeometry.h"

namespace lv {

namespace {

using enum Direction;
using wipes::Side;

constexpr StoredBounds kBounds{3, 2};

template <Side S, Direction D>
void plainWipe(const PlainCall& call) {
    // Right, Left and Bottom To leave frame first unvisited; every From mixes only past frame first.
    // Top boxes every frame in both directions, so frame first gets a one-row box (row H).
    constexpr bool top = S == Side::Top;
    constexpr bool boxFirst = D == To || top;
    PlainFrameDescription frame;
    frame.range = RangeFrom::DialogIndices;
    frame.progress = Progress::Absolute;
    frame.visitFrom = (D == To && !top) ? 1 : 0;
    frame.read = FrameRead::Take;  // a To step copies only the box into the frame
    runPlainTransition(frame, call, [](PlainStep& s) {
        if (s.source && (boxFirst || s.i > s.first))
            wipes::boxStep(S, D, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H);
        return D == To ? Written::Frame : Written::Source;
    });
}

template <Side S, Direction D>
void storedWipe(const StoredCall& call) {
    StoredFrameDescription frame;
    frame.read = FrameRead::Take;
    frame.bounds = kBounds;
    runStoredTransition(frame, D, call, [](StoredStep& s) {
        if (s.j > 0) wipes::boxStep(S, D, s.frame, s.stored, s.j, s.n, s.W, s.H);
        return D == To ? Written::Frame : Written::Source;
    });
}

}  // namespace

void wipes::boxStep(Side side, Direction d, RgbPlanes& frame, RgbPlanes& source, int32_t j, int32_t n, int32_t W,
                    int32_t H) {
    const Box b = box(side, edge(side, d, j, n, W, H), W, H);
    RgbPlanes& dst = d == To ? frame : source;
    const RgbPlanes& src = d == To ? source : frame;
    kern::BoxMix(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), W, H, b.x1, b.y1,
                 b.x2, b.y2);
}

constinit const PlainProcedure Wipe2RightTo = plainWipe<Side::Right, To>;
constinit const PlainProcedure Wipe2LeftTo = plainWipe<Side::Left, To>;
constinit const PlainProcedure Wipe2BottomTo = plainWipe<Side::Bottom, To>;
constinit const PlainProcedure Wipe2TopTo = plainWipe<Side::Top, To>;
constinit const PlainProcedure Wipe2RightFrom = plainWipe<Side::Right, From>;
constinit const PlainProcedure Wipe2LeftFrom = plainWipe<Side::Left, From>;
constinit const PlainProcedure Wipe2BottomFrom = plainWipe<Side::Bottom, From>;
constinit const PlainProcedure Wipe2TopFrom = plainWipe<Side::Top, From>;
constinit const StoredProcedure Wipe2RightToStored = storedWipe<Side::Right, To>;
constinit const StoredProcedure Wipe2LeftToStored = storedWipe<Side::Left, To>;
constinit const StoredProcedure Wipe2BottomToStored = storedWipe<Side::Bottom, To>;
constinit const StoredProcedure Wipe2TopToStored = storedWipe<Side::Top, To>;
constinit const StoredProcedure Wipe2RightFromStored = storedWipe<Side::Right, From>;
constinit const StoredProcedure Wipe2LeftFromStored = storedWipe<Side::Left, From>;
constinit const StoredProcedure Wipe2BottomFromStored = storedWipe<Side::Bottom, From>;
constinit const StoredProcedure Wipe2TopFromStored = storedWipe<Side::Top, From>;

DialogDescription frmWipes::description() {
    DialogDescription d;
    d.formName = QStringLiteral("frmWipes");
    d.caption = QStringLiteral("Lumvane-Wipes");
    d.clientWidth = 4800;
    d.clientHeight = 3150;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {"cboWipeOptions", "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"Label2", "Transition Type", 960, 1080, 2775, 255},
        {"cboTransitions", "", 1500, 1320, 1695, 330, 8},
        {"lblKeyIn", "Frame Start", 2760, 1800, 975, 255},
        {"cboFrameStart", "", 3840, 1800, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2160, 975, 255},
        {"cboFrameEnd", "", 3840, 2160, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2160, 1335, 375, 7},
        {"cmd_Run", "Apply", 120, 2640, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 2640, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 2640, 1575, 375, 4},
    };
    d.sourceListName = QStringLiteral("cboWipeOptions");
    d.sources = sourceListFull();
    d.kind = KindControl::Combo;
    d.kindName = QStringLiteral("cboTransitions");
    d.kindEntries = {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"};
    d.stored = kBounds;
    d.apply = {ApplyStep::Remember,   ApplyStep::SizeCheck,         ApplyStep::StopAnimation, ApplyStep::OfferThenUpdate,
               ApplyStep::SpanCheck,  ApplyStep::EmptyCheck,        ApplyStep::StoredBoundsCheck,
               ApplyStep::SaveUndo,   ApplyStep::Disable,           ApplyStep::Run,
               ApplyStep::Enable,     ApplyStep::ReturnAndRefresh};
    // In the order the dialog tests its blocks: Right, Left, Top (index 3), Bottom (index 2).
    d.dispatch = {
        {"Wipe2RightTo", To, 0, Wipe2RightTo},       {"Wipe2RightToStored", To, 0, Wipe2RightToStored},
        {"Wipe2RightFrom", From, 0, Wipe2RightFrom}, {"Wipe2RightFromStored", From, 0, Wipe2RightFromStored},
        {"Wipe2LeftTo", To, 1, Wipe2LeftTo},         {"Wipe2LeftToStored", To, 1, Wipe2LeftToStored},
        {"Wipe2LeftFrom", From, 1, Wipe2LeftFrom},   {"Wipe2LeftFromStored", From, 1, Wipe2LeftFromStored},
        {"Wipe2TopTo", To, 3, Wipe2TopTo},           {"Wipe2TopToStored", To, 3, Wipe2TopToStored},
        {"Wipe2TopFrom", From, 3, Wipe2TopFrom},     {"Wipe2TopFromStored", From, 3, Wipe2TopFromStored},
        {"Wipe2BottomTo", To, 2, Wipe2BottomTo},     {"Wipe2BottomToStored", To, 2, Wipe2BottomToStored},
        {"Wipe2BottomFrom", From, 2, Wipe2BottomFrom}, {"Wipe2BottomFromStored", From, 2, Wipe2BottomFromStored},
    };
    return d;
}

frmWipes::frmWipes() : EffectDialog(description()), cboWipeOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
