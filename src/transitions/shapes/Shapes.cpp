#include "transitions/shapes/Shapes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "transitions/shapes/ShapeLevels.h"
#include "transitions/shapes/ShapeMasks.h"

namespace lv {

namespace {

using enum Direction;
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
                           {"DiamondOpenFrom", From, 0, DiamondOpenFrom},
                           {"DiamondCloseTo", To, 1, DiamondCloseTo},
                           {"DiamondCloseFrom", From, 1, DiamondCloseFrom},
                       });
}

DialogDescription frmIris::description() {
    return shapeDialog({"frmIris", "Lumvane - Iris Transitions", "cboIrisOptions", {"Iris Open", "Iris Close"}, 960,
                        1200, 1560, 1440, 1455},
                       {
                           {"IrisOpenTo", To, 0, IrisOpenTo},
                           {"IrisOpenFrom", From, 0, IrisOpenFrom},
                           {"IrisCloseTo", To, 1, IrisCloseTo},
                           {"IrisCloseFrom", From, 1, IrisCloseFrom},
                       });
}

// The caption's spelling is the dialog's own.
DialogDescription frmX::description() {
    return shapeDialog({"frmX", "Lumvane - X Transitons", "cboXOptions", {"X Open", "X Close"}, 840, 1080, 1560,
                        1320, 1335},
                       {
                           {"XOpenTo", To, 0, XOpenTo},
                           {"XOpenFrom", From, 0, XOpenFrom},
                           {"XCloseTo", To, 1, XCloseTo},
                           {"XCloseFrom", From, 1, XCloseFrom},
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
