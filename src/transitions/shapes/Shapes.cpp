#include "transitions/shapes/Shapes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "transitions/shapes/ShapeLevels.h"
#include "transitions/shapes/ShapeMasks.h"
#include "transitions/shapes/StoredShapes.h"

namespace lv {

namespace {

using enum Direction;
using shapes::CopyAt;
using shapes::Mixed;
using shapes::StoredLevel;
using shapes::StoredRow;
using shapes::Variant;
using MaskBuilder = ColorPlane (*)(int32_t W, int32_t H);

// The whole-picture copy that ends or starts a variant: out becomes in after the frame's mix.
enum class Copy { None, AtStart, AtEnd };

// What the four variants differ in besides their level: the triple the mix writes (the frame, reading the
// source; or the source, reading the frame), how far before end the walk stops, and the copy.
struct VariantRow {
    bool intoFrame;
    int32_t stopsBeforeEnd;
    Copy copy;
};
constexpr VariantRow kVariants[] = {
    /* OpenTo */ {true, 0, Copy::AtEnd},
    /* OpenFrom */ {false, 0, Copy::AtEnd},
    /* CloseTo */ {false, 0, Copy::None},
    /* CloseFrom */ {true, 1, Copy::AtStart},
};

// Every cell of out whose mask value lies below t takes in's value.
void thresholdMix(RgbPlanes& out, const RgbPlanes& in, const ColorPlane& M, int32_t t, int32_t W, int32_t H) {
    kern::AlphaMixThresh(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), M.data(), t,
                         W, H);
}

// The mask is built before the source, with no host call. No lock, pointer or progress: the run ends by
// redrawing the host. The swap is copied whatever the text, "Primary Color" painted into the copy, and a
// filter made on a copy of the frame in hand; closing into the source fetches "Swap" and paints "Primary
// Color" again every frame, so that what the last frame took from the frame does not stay.
template <MaskBuilder Build, Variant V>
void plainShape(const PlainCall& call) {
    static constexpr VariantRow row = kVariants[static_cast<int>(V)];
    ColorPlane mask;
    PlainFrameDescription d;
    d.lock = LockPoint::BeforeSource;
    d.bracket = kNoBracket;
    d.bracket.refreshAtEnd = true;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::CopyOfFrame;
    d.renew = V == Variant::CloseTo ? Renewal::NamedOnly : Renewal::None;
    d.read = FrameRead::Take;  // the step reads nothing of the host's picture
    d.visitTo = -row.stopsBeforeEnd;
    d.beforeLock = [&mask](HostObject&, const PlainStart& st) {
        mask = Build(st.W, st.H);
        return true;
    };
    runPlainTransition(d, call, [&mask](PlainStep& s) {
        RgbPlanes& out = row.intoFrame ? s.frame : *s.source;
        const RgbPlanes& in = row.intoFrame ? *s.source : s.frame;
        thresholdMix(out, in, mask, shapes::level(V, s.i, s.first, s.last), s.W, s.H);
        if ((row.copy == Copy::AtEnd && s.i == s.last) || (row.copy == Copy::AtStart && s.i == s.first)) out = in;
        return row.intoFrame ? Written::Frame : Written::Source;
    });
}

// The stored walks' own masks: the diamond on the exact halves, and the inversions 255 - v.
ColorPlane storedDiamond(int32_t W, int32_t H) { return Build_Stored_Diamond_Mask(W, H, false); }
ColorPlane storedDiamondInverted(int32_t W, int32_t H) { return Build_Stored_Diamond_Mask(W, H, true); }
ColorPlane xInverted(int32_t W, int32_t H) {
    ColorPlane M = Build_X_Mask(W, H);
    for (uint8_t& v : M.px) v = static_cast<uint8_t>(255 - v);
    return M;
}

// The twelve stored procedures: into the frame (reading the stored frame) or into the stored frame, the level,
// the steps mixed, the whole copy.
constexpr StoredRow kDiamondTo{true, StoredLevel::Rising, Mixed::BeforeLast, CopyAt::Last};
constexpr StoredRow kDiamondFrom{true, StoredLevel::Falling, Mixed::AfterFirst, CopyAt::First};
constexpr StoredRow kIrisOpenTo{true, StoredLevel::Rising, Mixed::Always, CopyAt::Last};
constexpr StoredRow kIrisCloseTo{false, StoredLevel::Falling, Mixed::Always, CopyAt::None};
constexpr StoredRow kIrisOpenFrom{false, StoredLevel::Rising, Mixed::Always, CopyAt::Last};
constexpr StoredRow kIrisCloseFrom{true, StoredLevel::FallingFrom255, Mixed::Always, CopyAt::First};
constexpr StoredRow kXOpenTo{true, StoredLevel::Rising, Mixed::AfterFirst, CopyAt::Last};
constexpr StoredRow kXCloseTo{false, StoredLevel::Falling, Mixed::BeforeLast, CopyAt::First};
constexpr StoredRow kXOpenFrom{false, StoredLevel::Rising, Mixed::AfterFirst, CopyAt::Last};
constexpr StoredRow kXCloseFrom{false, StoredLevel::Rising, Mixed::BeforeLast, CopyAt::Last};

template <MaskBuilder Build, Direction D, StoredRow Row>
void storedShape(const StoredCall& call) {
    shapes::runStoredShape(Row, D, call, [](HostObject& host, const StoredCall&) {
        const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
        const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
        return Build(W, H);
    });
}

}  // namespace

constinit const PlainProcedure DiamondOpenTo = plainShape<Build_Diamond_Mask, Variant::OpenTo>;
constinit const PlainProcedure DiamondOpenFrom = plainShape<Build_Diamond_Mask, Variant::OpenFrom>;
constinit const PlainProcedure DiamondCloseTo = plainShape<Build_Diamond_Mask, Variant::CloseTo>;
constinit const PlainProcedure DiamondCloseFrom = plainShape<Build_Diamond_Mask, Variant::CloseFrom>;
constinit const PlainProcedure IrisOpenTo = plainShape<Build_Iris_Mask, Variant::OpenTo>;
constinit const PlainProcedure IrisOpenFrom = plainShape<Build_Iris_Mask, Variant::OpenFrom>;
constinit const PlainProcedure IrisCloseTo = plainShape<Build_Iris_Mask, Variant::CloseTo>;
constinit const PlainProcedure IrisCloseFrom = plainShape<Build_Iris_Mask, Variant::CloseFrom>;
constinit const PlainProcedure XOpenTo = plainShape<Build_X_Mask, Variant::OpenTo>;
constinit const PlainProcedure XOpenFrom = plainShape<Build_X_Mask, Variant::OpenFrom>;
constinit const PlainProcedure XCloseTo = plainShape<Build_X_Mask, Variant::CloseTo>;
constinit const PlainProcedure XCloseFrom = plainShape<Build_X_Mask, Variant::CloseFrom>;
constinit const StoredProcedure DiamondOpen2Stored = storedShape<storedDiamond, To, kDiamondTo>;
constinit const StoredProcedure DiamondClose2Stored = storedShape<storedDiamondInverted, To, kDiamondTo>;
constinit const StoredProcedure DiamondOpenFromStored = storedShape<storedDiamondInverted, From, kDiamondFrom>;
constinit const StoredProcedure DiamondCloseFromStored = storedShape<storedDiamond, From, kDiamondFrom>;
constinit const StoredProcedure IrisOpenToStored = storedShape<Build_Iris_Mask, To, kIrisOpenTo>;
constinit const StoredProcedure IrisCloseToStored = storedShape<Build_Iris_Mask, To, kIrisCloseTo>;
constinit const StoredProcedure IrisOpenFromStored = storedShape<Build_Iris_Mask, From, kIrisOpenFrom>;
constinit const StoredProcedure IrisCloseFromStored = storedShape<Build_Iris_Mask, From, kIrisCloseFrom>;
constinit const StoredProcedure XOpen2Stored = storedShape<Build_X_Mask, To, kXOpenTo>;
constinit const StoredProcedure XClose2Stored = storedShape<Build_X_Mask, To, kXCloseTo>;
constinit const StoredProcedure XOpenFromStored = storedShape<Build_X_Mask, From, kXOpenFrom>;
constinit const StoredProcedure XCloseFromStored = storedShape<xInverted, From, kXCloseFrom>;

DialogDescription shapeDialog(const ShapeDialogLook& look, std::vector<ProcedureRow> dispatch) {
    DialogDescription d;
    d.formName = look.formName;
    d.caption = look.caption;
    d.clientWidth = 4680;
    d.clientHeight = 3195;
    d.opens = Opening::CentredOnOwner;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {look.sourceListName, "", 2160, 240, 2415, 330, 9},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"Label2", "Transition Type", look.labelLeft, look.labelTop, 2775, 255},
        {"cboTransitions", "", look.kindLeft, look.kindTop, look.kindWidth, 330, 13},
        {"lblKeyIn", "Frame Start", 2760, 1920, 975, 255},
        {"cboFrameStart", "", 3840, 1920, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2280, 975, 255},
        {"cboFrameEnd", "", 3840, 2280, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2280, 1335, 375, 11},
        {"cmd_Run", "Apply", 120, 2760, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 2760, 1215, 375, 10},
        {"cmdCancel", "Done", 3000, 2760, 1575, 375, 4},
    };
    d.sourceListName = look.sourceListName;
    d.sources = sourceListFull();
    d.kind = KindControl::Combo;
    d.kindName = QStringLiteral("cboTransitions");
    d.kindEntries = look.kinds;
    d.stored = StoredBounds{3, 2};
    using S = ApplyStep;
    d.apply = {S::Remember,  S::SizeCheck, S::StopAnimation, S::OfferThenUpdate, S::EmptyCheck,
               S::SpanCheck, S::StoredBoundsCheck, S::SaveUndo, S::Disable,     S::Run,
               S::Enable,    S::ReturnAndRefresh};
    d.undoReturnsToFirstFrame = true;
    d.dispatch = std::move(dispatch);
    return d;
}

DialogDescription frmDiamonds::description() {
    return shapeDialog({"frmDiamonds", "Lumvane - Diamonds", "cboDiamondsOptions", {"Diamond Open", "Diamond Close"},
                        960, 1200, 1560, 1440, 1575},
                       {
                           {"DiamondOpenTo", To, 0, DiamondOpenTo},
                           {"DiamondOpen2Stored", To, 0, DiamondOpen2Stored},
                           {"DiamondOpenFrom", From, 0, DiamondOpenFrom},
                           {"DiamondOpenFromStored", From, 0, DiamondOpenFromStored},
                           {"DiamondCloseTo", To, 1, DiamondCloseTo},
                           {"DiamondClose2Stored", To, 1, DiamondClose2Stored},
                           {"DiamondCloseFrom", From, 1, DiamondCloseFrom},
                           {"DiamondCloseFromStored", From, 1, DiamondCloseFromStored},
                       });
}

DialogDescription frmIris::description() {
    return shapeDialog({"frmIris", "Lumvane - Iris Transitions", "cboIrisOptions", {"Iris Open", "Iris Close"}, 960,
                        1200, 1560, 1440, 1455},
                       {
                           {"IrisOpenTo", To, 0, IrisOpenTo},
                           {"IrisOpenToStored", To, 0, IrisOpenToStored},
                           {"IrisOpenFrom", From, 0, IrisOpenFrom},
                           {"IrisOpenFromStored", From, 0, IrisOpenFromStored},
                           {"IrisCloseTo", To, 1, IrisCloseTo},
                           {"IrisCloseToStored", To, 1, IrisCloseToStored},
                           {"IrisCloseFrom", From, 1, IrisCloseFrom},
                           {"IrisCloseFromStored", From, 1, IrisCloseFromStored},
                       });
}

// The caption's spelling is the dialog's own.
DialogDescription frmX::description() {
    return shapeDialog({"frmX", "Lumvane - X Transitons", "cboXOptions", {"X Open", "X Close"}, 840, 1080, 1560,
                        1320, 1335},
                       {
                           {"XOpenTo", To, 0, XOpenTo},
                           {"XOpen2Stored", To, 0, XOpen2Stored},
                           {"XOpenFrom", From, 0, XOpenFrom},
                           {"XOpenFromStored", From, 0, XOpenFromStored},
                           {"XCloseTo", To, 1, XCloseTo},
                           {"XClose2Stored", To, 1, XClose2Stored},
                           {"XCloseFrom", From, 1, XCloseFrom},
                           {"XCloseFromStored", From, 1, XCloseFromStored},
                       });
}

frmDiamonds::frmDiamonds()
    : EffectDialog(description()), cboDiamondsOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

frmIris::frmIris() : EffectDialog(description()), cboIrisOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

frmX::frmX() : EffectDialog(description()), cboXOptions(sourceList), cboTransitions(kindList) { Form_Load(); }

}  // namespace lv
