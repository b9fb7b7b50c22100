#include "transitions/circles/Circles.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "transitions/circles/CircleMask.h"
#include "transitions/common/ShapeLevels.h"
#include "transitions/common/StoredShapes.h"


namespace lv {

namespace {

using enum Direction;
using shapes::CopyAt;
using shapes::Mixed;
using shapes::StoredLevel;
using shapes::StoredRow;

// A plain run: the mask is built before the source, with no lock, pointer or progress, and the run ends by
// redrawing the host. The swap is copied whatever the text and "Primary Color" painted into the copy; where
// the mix writes into the source (OpenFrom, CloseTo) every frame starts from the swap fetched again and
// painted again, whatever the text. Where it only reads the source, painting the colour again would give the
// same planes. A filter source is a second read of the frame. Every frame of the range is mixed at
// t = nearest((end - i) / d x 255): the cells whose mask value is at least the level (t opening, 255 - t
// closing) take in's pixel, the threshold and the mix in one pass.
template <bool Open, bool IntoFrame>
void plainCircle(const PlainCall& call) {
    ColorPlane mask;
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .bracket = kRefreshOnlyBracket,
                                  .colour = ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::SecondRead,
                                  .read = shapes::kShapeFrames,
                                  .renew = IntoFrame ? Renewal::None : Renewal::Remade,
                                  .beforeLock = [&](HostObject& host, const PlainStart&) {
                                      mask = Build_Circle_Mask(call.snapshot.surface, host, CircleRadius::Sum);
                                      return true;
                                  }};
    runPlainTransition(d, call, [&](Step& s) {
        RgbPlanes& out = IntoFrame ? s.frame : *s.source;
        const RgbPlanes& in = IntoFrame ? *s.source : s.frame;
        const int32_t t = shapes::level(shapes::Variant::CloseTo, s.i, s.first, s.last);
        kern::LumvaneTakeAtLeast(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(),
                                 mask.data(), Open ? t : 255 - t, s.W, s.H);
        return IntoFrame ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    });
}

// The stored runs mix through the mask itself: into the frame (reading the stored frame) or into the stored
// frame, the level, the steps mixed, the whole copy.
constexpr StoredRow kOpenTo{
    .intoFrame = false, .level = StoredLevel::Falling, .mixed = Mixed::AfterFirst, .copy = CopyAt::First};
constexpr StoredRow kCloseTo{
    .intoFrame = true, .level = StoredLevel::Rising, .mixed = Mixed::BeforeLast, .copy = CopyAt::Last};
constexpr StoredRow kOpenFrom{
    .intoFrame = true, .level = StoredLevel::Falling, .mixed = Mixed::AfterFirst, .copy = CopyAt::First};
constexpr StoredRow kCloseFrom{
    .intoFrame = false, .level = StoredLevel::Rising, .mixed = Mixed::BeforeLast, .copy = CopyAt::Last};

template <Direction D, StoredRow Row, CircleRadius Radius>
void storedCircle(const StoredCall& call) {
    shapes::runStoredShape(Row, D, call, [](HostObject& host, const StoredCall& c) {
        return Build_Circle_Mask(c.snapshot.surface, host, Radius);
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_CIRCLE_PROCEDURES)

// Opened centred on the screen, "Undo" ending on the first frame; the mask's drawing surface stands in the
// focus order before the kind list.
DialogDescription frmCircles::description() {
    const QString sourceList = QStringLiteral("cboCircleOptions");
    std::vector<ControlPlace> own =
        kindPlaces({.labelLeft = 960, .top = 1080, .listLeft = 1740, .listWidth = 1215, .listTab = 9});
    own.push_back({"PreviewBox", "", 1680, 2160, 375, 375, 8});
    return {.frame = {.formName = "frmCircles",
                      .caption = "Lumvane - Circle Transition",
                      .clientWidth = 4680,
                      .clientHeight = 3195,
                      .layout = transitionLayout(sourceList, 1920, own),
                      .apply = transitionApply(),
                      .undoReturnsToFirstFrame = true},
            .sourceListName = sourceList,
            .sources = sourceListFull(),
            .kind = KindControl::Combo,
            .kindEntries = {"Circle Open", "Circle Close"},
            .dispatch = LV_PROCEDURE_ROWS(LV_CIRCLE_PROCEDURES)};
}

frmCircles::frmCircles()
    : EffectDialog(description()),
      cboCircleOptions(sourceList),
      cboTransitions(kindList),
      PreviewBox(new PictureBox(this)) {
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    PreviewBox->setFocusPolicy(Qt::TabFocus);         // it has its place in the focus order
    PreviewBox->setProperty("lvKeepColors", true);  // and the platform's window colours
    Form_Load();
}

// Every run draws its mask on the box.
RunSnapshot frmCircles::snapshot() const {
    RunSnapshot s = EffectDialog::snapshot();
    s.surface = PreviewBox;
    return s;
}

}  // namespace lv
