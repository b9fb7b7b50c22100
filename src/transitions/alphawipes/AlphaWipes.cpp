#include "transitions/alphawipes/AlphaWipes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/common/WipeBox.h"

#include <algorithm>

namespace lv {

namespace {

using enum Direction;
using wipes::Side;

// The steps read the host's alpha plane but nothing of its picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// The masked source is the frame's alpha plane, inverted, mixing the frame into the source: the source stays
// where the alpha is 255 and the frame shows where it is 0, which is the source mixed into the frame through the
// alpha itself. To gives the frame the masked source in the box, From gives it everywhere but the box (the frame
// keeps its own pixels there), so every step mixes the source into the frame in place, where it is to show, and
// never writes the source. The host's alpha is only read.
void alphaMixIn(RgbPlanes& frame, const RgbPlanes& source, const ColorPlane& A, int32_t W, int32_t H, wipes::Box b) {
    kern::LumvaneAlphaMixBox(frame.R.data(), frame.G.data(), frame.B.data(), source.R.data(), source.G.data(),
                             source.B.data(), A.data(), W, H, b.x1, b.y1, b.x2, b.y2, 0, 0);
}

void maskedBoxStep(Side side, Direction d, Step& s) {
    const ColorPlane& A = s.host.viewAlpha();
    RgbPlanes& frame = s.frame;
    const RgbPlanes& source = *s.source;
    const int32_t W = s.W, H = s.H;
    wipes::Box b = wipes::box(side, wipes::edge(side, d, s.j, s.n, W, H), W, H);
    if (d == To) return alphaMixIn(frame, source, A, W, H, b);
    b = {std::max(b.x1, 0), std::max(b.y1, 0), std::min(b.x2, W), std::min(b.y2, H)};
    if (b.x1 > b.x2 || b.y1 > b.y2) return alphaMixIn(frame, source, A, W, H, {0, 0, W, H});
    alphaMixIn(frame, source, A, W, H, {0, 0, W, b.y1 - 1});          // above the box
    alphaMixIn(frame, source, A, W, H, {0, b.y1, b.x1 - 1, b.y2});    // left of it
    alphaMixIn(frame, source, A, W, H, {b.x2 + 1, b.y1, W, b.y2});    // right of it
    alphaMixIn(frame, source, A, W, H, {0, b.y2 + 1, W, H});          // below it
}

// Right and Top To box frame first too (column 0, row H); Left and Bottom To leave it unvisited; From boxes
// every frame. The frame is written whatever the direction.
template <Side S, Direction D>
void plainAlphaWipe(const PlainCall& call) {
    const PlainFrameDescription frame{.progress = Progress::Absolute,
                                      .read = kFrames,
                                      .visitFrom = (D == To && (S == Side::Left || S == Side::Bottom)) ? 1 : 0};
    runPlainTransition(frame, call, [](Step& s) {
        if (s.source) maskedBoxStep(S, D, s);
        return WrittenBack::FramePlanes;
    });
}

// Every mixed frame is masked and boxed, the first included; appended and inserted frames are not.
template <Side S, Direction D>
void storedAlphaWipe(const StoredCall& call) {
    const StoredFrameDescription d{.bounds = kAlphaBounds, .walk = kAlphaWalk, .read = kFrames};
    runStoredTransition(d, D, call, [](Step& s) {
        maskedBoxStep(S, D, s);
        return WrittenBack::FramePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_ALPHA_WIPE_PROCEDURES)

DialogDescription frmAlphaWipes::description() {
    return wipes::wipeDialog({.formName = "frmAlphaWipes",
                              .caption = "Lumvane-Alpha Wipes (Requires Alpha Channel)",
                              .stored = kAlphaBounds,
                              .dispatch = LV_PROCEDURE_ROWS(LV_ALPHA_WIPE_PROCEDURES)});
}

frmAlphaWipes::frmAlphaWipes() : EffectDialog(description()), cboWipeOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
