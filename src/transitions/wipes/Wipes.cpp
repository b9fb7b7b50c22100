#include "transitions/wipes/Wipes.h"

#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/common/WipeBox.h"

namespace lv {

namespace {

using enum Direction;
using wipes::Side;

// A step copies only the box into the frame or the source and reads nothing of the host's picture: the host hands
// each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

template <Side S, Direction D>
void plainWipe(const PlainCall& call) {
    // Right, Left and Bottom To leave frame first unvisited; every From mixes only past frame first.
    // Top boxes every frame in both directions, so frame first gets a one-row box (row H).
    constexpr bool top = S == Side::Top;
    constexpr bool boxFirst = D == To || top;
    const PlainFrameDescription frame{.progress = Progress::Absolute,
                                      .read = kFrames,
                                      .visitFrom = (D == To && !top) ? 1 : 0};
    runPlainTransition(frame, call, [](Step& s) {
        if (s.source && (boxFirst || s.j > 0)) wipes::boxStep(S, D, s);
        return D == To ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    });
}

template <Side S, Direction D>
void storedWipe(const StoredCall& call) {
    const StoredFrameDescription frame{.read = kFrames};
    runStoredTransition(frame, D, call, [](Step& s) {
        if (s.j > 0) wipes::boxStep(S, D, s);
        return D == To ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_WIPE_PROCEDURES)

DialogDescription frmWipes::description() {
    return wipes::wipeDialog(
        {.formName = "frmWipes", .caption = "Lumvane-Wipes", .dispatch = LV_PROCEDURE_ROWS(LV_WIPE_PROCEDURES)});
}

frmWipes::frmWipes() : EffectDialog(description()), cboWipeOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
