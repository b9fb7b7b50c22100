#include "transitions/shapes/Shapes.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "transitions/common/ShapeLevels.h"
#include "transitions/common/StoredShapes.h"
#include "transitions/shapes/ShapeMasks.h"

namespace lv {

namespace {

using enum Direction;
using shapes::CopyAt;
using shapes::Mixed;
using shapes::StoredLevel;
using shapes::StoredRow;
using shapes::Variant;
using enum Variant;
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
    /* OpenTo */ {.intoFrame = true, .stopsBeforeEnd = 0, .copy = Copy::AtEnd},
    /* OpenFrom */ {.intoFrame = false, .stopsBeforeEnd = 0, .copy = Copy::AtEnd},
    /* CloseTo */ {.intoFrame = false, .stopsBeforeEnd = 0, .copy = Copy::None},
    /* CloseFrom */ {.intoFrame = true, .stopsBeforeEnd = 1, .copy = Copy::AtStart},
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
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .bracket = kRefreshOnlyBracket,
                                  .colour = ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::CopyOfFrame,
                                  .read = shapes::kShapeFrames,
                                  .renew = V == Variant::CloseTo ? Renewal::SwapAndColourTexts : Renewal::None,
                                  .beforeLock =
                                      [&mask](HostObject&, const PlainStart& st) {
                                          mask = Build(st.W, st.H);
                                          return true;
                                      },
                                  .visitTo = -row.stopsBeforeEnd};
    runPlainTransition(d, call, [&mask](Step& s) {
        RgbPlanes& out = row.intoFrame ? s.frame : *s.source;
        const RgbPlanes& in = row.intoFrame ? *s.source : s.frame;
        thresholdMix(out, in, mask, shapes::level(V, s.i, s.first, s.last), s.W, s.H);
        if ((row.copy == Copy::AtEnd && s.i == s.last) || (row.copy == Copy::AtStart && s.i == s.first)) out = in;
        return row.intoFrame ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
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
constexpr StoredRow kDiamondTo{
    .intoFrame = true, .level = StoredLevel::Rising, .mixed = Mixed::BeforeLast, .copy = CopyAt::Last};
constexpr StoredRow kDiamondFrom{
    .intoFrame = true, .level = StoredLevel::Falling, .mixed = Mixed::AfterFirst, .copy = CopyAt::First};
constexpr StoredRow kIrisOpenTo{
    .intoFrame = true, .level = StoredLevel::Rising, .mixed = Mixed::Always, .copy = CopyAt::Last};
constexpr StoredRow kIrisCloseTo{
    .intoFrame = false, .level = StoredLevel::Falling, .mixed = Mixed::Always, .copy = CopyAt::None};
constexpr StoredRow kIrisOpenFrom{
    .intoFrame = false, .level = StoredLevel::Rising, .mixed = Mixed::Always, .copy = CopyAt::Last};
constexpr StoredRow kIrisCloseFrom{
    .intoFrame = true, .level = StoredLevel::FallingFrom255, .mixed = Mixed::Always, .copy = CopyAt::First};
constexpr StoredRow kXOpenTo{
    .intoFrame = true, .level = StoredLevel::Rising, .mixed = Mixed::AfterFirst, .copy = CopyAt::Last};
constexpr StoredRow kXCloseTo{
    .intoFrame = false, .level = StoredLevel::Falling, .mixed = Mixed::BeforeLast, .copy = CopyAt::First};
constexpr StoredRow kXOpenFrom{
    .intoFrame = false, .level = StoredLevel::Rising, .mixed = Mixed::AfterFirst, .copy = CopyAt::Last};
constexpr StoredRow kXCloseFrom{
    .intoFrame = false, .level = StoredLevel::Rising, .mixed = Mixed::BeforeLast, .copy = CopyAt::Last};

template <MaskBuilder Build, Direction D, StoredRow Row>
void storedShape(const StoredCall& call) {
    shapes::runStoredShape(Row, D, call, [](HostObject& host, const StoredCall&) {
        const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
        const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
        return Build(W, H);
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_DIAMOND_PROCEDURES)
LV_DEFINE_PROCEDURES(LV_IRIS_PROCEDURES)
LV_DEFINE_PROCEDURES(LV_X_PROCEDURES)

namespace {

// A shape dialog: the full source list, the two kinds, the kind list where the dialog places it; opened
// centred on the panel, "Undo" ending on the first frame.
struct ShapeLook {
    QString formName, caption, sourceListName;
    QStringList kinds;
    KindListPlace kindPlace;
    std::vector<ProcedureRow> dispatch;
};
DialogDescription shapeDialog(ShapeLook look) {
    return {.frame = {.formName = std::move(look.formName),
                      .caption = std::move(look.caption),
                      .clientWidth = 4680,
                      .clientHeight = 3195,
                      .layout = transitionLayout(look.sourceListName, 1920, kindPlaces(look.kindPlace)),
                      .apply = transitionApply(),
                      .undoReturnsToFirstFrame = true},
            .sourceListName = std::move(look.sourceListName),
            .sources = sourceListFull(),
            .kind = KindControl::Combo,
            .kindEntries = std::move(look.kinds),
            .dispatch = std::move(look.dispatch)};
}

}  // namespace

DialogDescription frmDiamonds::description() {
    return shapeDialog({.formName = "frmDiamonds",
                        .caption = "Lumvane - Diamonds",
                        .sourceListName = "cboDiamondsOptions",
                        .kinds = {"Diamond Open", "Diamond Close"},
                        .kindPlace = {.labelLeft = 960, .top = 1200, .listLeft = 1560, .listWidth = 1575},
                        .dispatch = LV_PROCEDURE_ROWS(LV_DIAMOND_PROCEDURES)});
}

DialogDescription frmIris::description() {
    return shapeDialog({.formName = "frmIris",
                        .caption = "Lumvane - Iris Transitions",
                        .sourceListName = "cboIrisOptions",
                        .kinds = {"Iris Open", "Iris Close"},
                        .kindPlace = {.labelLeft = 960, .top = 1200, .listLeft = 1560, .listWidth = 1455},
                        .dispatch = LV_PROCEDURE_ROWS(LV_IRIS_PROCEDURES)});
}

// The caption's spelling is the dialog's own.
DialogDescription frmX::description() {
    return shapeDialog({.formName = "frmX",
                        .caption = "Lumvane - X Transitons",
                        .sourceListName = "cboXOptions",
                        .kinds = {"X Open", "X Close"},
                        .kindPlace = {.labelLeft = 840, .top = 1080, .listLeft = 1560, .listWidth = 1335},
                        .dispatch = LV_PROCEDURE_ROWS(LV_X_PROCEDURES)});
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
