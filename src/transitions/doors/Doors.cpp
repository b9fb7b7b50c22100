#include "transitions/doors/Doors.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/common/WipeBox.h"
#include "transitions/doors/DoorGap.h"

namespace lv {

namespace {

using enum Direction;
using doors::Motion;

// Horizontal doors are the columns at the left and right edges (DoorMix kind 1), vertical doors the rows
// at the top and bottom (kind 2).
enum class Doors { Horizontal = 1, Vertical = 2 };

// How a run's last step ends: mixed as the others, mixed and then the other triple written whole, or the
// other triple written whole without a mix.
enum class End { Mix, MixThenOther, Other };

// One procedure: the way the panels move, the triple DoorMix writes (the frame under the other picture's
// panels, or the other picture under the frame's) and writes back on the steps between, what the first step
// writes unmixed, and how the last step ends.
struct Row {
    Motion motion;
    WrittenBack into;
    WrittenBack first;
    End last;
};

constexpr WrittenBack kFrame = WrittenBack::FramePlanes, kSource = WrittenBack::SourcePlanes;
constexpr Row kOpenTo{.motion = Motion::Open, .into = kSource, .first = kFrame, .last = End::Mix};  // also To a slot
constexpr Row kOpenFrom{.motion = Motion::Open, .into = kFrame, .first = kSource, .last = End::Mix};  // also From one
constexpr Row kCloseTo{.motion = Motion::Close, .into = kFrame, .first = kFrame, .last = End::MixThenOther};
constexpr Row kCloseFrom{.motion = Motion::Close, .into = kSource, .first = kSource, .last = End::MixThenOther};
constexpr Row kClose2Stored{.motion = Motion::Close, .into = kFrame, .first = kFrame, .last = End::Other};
constexpr Row kCloseFromStored{.motion = Motion::Close, .into = kSource, .first = kSource, .last = End::Other};

constexpr WrittenBack other(WrittenBack w) { return w == kFrame ? kSource : kFrame; }

// The steps read nothing of the host's picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// Step j of n between the frame and the other picture (the source, or the stored frame); returns the triple
// written back as the frame. A step that mixes into the other picture keeps the frame's panels and gives the frame
// the other picture between them instead, which is the same picture; a last step that writes the other triple
// whole leaves its mix unseen, and makes none.
WrittenBack step(const Row& r, Doors doors, Step& s) {
    const int32_t j = s.j, n = s.n, W = s.W, H = s.H;
    RgbPlanes& frame = s.frame;
    const RgbPlanes& source = *s.source;
    if (j == 0) return r.first;
    if (j == n && r.last != End::Mix) return other(r.into);
    const int32_t g = doors::gap(r.motion, j, n, doors == Doors::Horizontal ? W : H);
    if (r.into == WrittenBack::FramePlanes) {
        kern::DoorMix(frame.R.data(), frame.G.data(), frame.B.data(), source.R.data(), source.G.data(),
                      source.B.data(), W, H, g, static_cast<int32_t>(doors));
        return WrittenBack::FramePlanes;
    }
    // DoorMix's panels: g samples from each edge, all of them once they meet (2 g >= D), none for g <= 0
    const int32_t D = doors == Doors::Horizontal ? W : H;
    const int32_t panel = g <= 0 ? 0 : (g >= D - g ? D + 1 : g);
    const wipes::Box middle = doors == Doors::Horizontal ? wipes::Box{panel, 0, W - panel, H}
                                                         : wipes::Box{0, panel, W, H - panel};
    kern::BoxMix(frame.R.data(), frame.G.data(), frame.B.data(), source.R.data(), source.G.data(), source.B.data(), W,
                 H, middle.x1, middle.y1, middle.x2, middle.y2);
    return WrittenBack::FramePlanes;
}

// The swap copied and the primary colour read before the lock, whatever the text, the colour painted into the
// copy after it; a door whose panels are the frame's starts every frame from a fresh source, which it only
// reads ("Swap" where the host holds it). The frame is taken from the host. Progress counts the frame number
// over the whole animation.
template <Doors K, Row R, int32_t VisitFrom>
void plainDoor(const PlainCall& call) {
    const PlainFrameDescription d{.progress = Progress::Absolute,
                                  .colour = ColourPlanes::IntoSwapCopyAfterLock,
                                  .filter = FilterFrom::OnFrame,  // no text makes a filter source here
                                  .read = kFrames,
                                  .renew = R.into == WrittenBack::SourcePlanes ? Renewal::Remade : Renewal::None,
                                  .readsSourceOnly = true,
                                  .visitFrom = VisitFrom};
    runPlainTransition(d, call, [](Step& s) { return step(R, K, s); });
}

template <Doors K, Direction D, Row R>
void storedDoor(const StoredCall& call) {
    const StoredFrameDescription d{.read = kFrames};
    runStoredTransition(d, D, call, [](Step& s) { return step(R, K, s); });
}

constexpr Doors H = Doors::Horizontal, V = Doors::Vertical;

}  // namespace

LV_DEFINE_PROCEDURES(LV_DOOR_PROCEDURES)

DialogDescription frmDoors::description() {
    const QString sourceList = QStringLiteral("cboDoorOptions");
    return {.frame = {.formName = "frmDoors",
                      .caption = "Lumvane-Doors",
                      .clientWidth = 4680,
                      .clientHeight = 3345,
                      .layout = transitionLayout(
                          sourceList, 2040,
                          kindPlaces({.labelLeft = 960, .top = 1200, .listLeft = 1380, .listWidth = 1935})),
                      // The undo files are written before the empty lists are reported: a stopped stored run
                      // has replaced them.
                      .apply = moved(transitionApply({.rangeFirst = true}), ApplyStep::EmptyCheck,
                                     ApplyStep::Disable)},
            .sourceListName = sourceList,
            .sources = sourceListShort(),
            .kind = KindControl::Combo,
            .kindEntries = {"Horizontal Door Open", "Horizontal Door Close", "Vertical Door Open",
                            "Vertical Door Close"},
            .dispatch = LV_PROCEDURE_ROWS(LV_DOOR_PROCEDURES)};
}

frmDoors::frmDoors() : EffectDialog(description()), cboDoorOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
