#include "transitions/fades/Fades.h"

#include "dialog/KindlessDialog.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/common/FadeMix.h"

namespace lv {

namespace {

using enum Direction;

constexpr StoredBounds kBounds{.toTopOffset = 4};

// Locked before the source is made; "Primary Color" stays three bytes and every filter but grey acts on
// the frame itself, so the frame is read once (twice for "GreyScale").
template <Direction D>
void plainFade(const PlainCall& call) {
    // Every kernel mixes into the frame in place.
    const fades::FadeSource fade(call.source);
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .colour = ColourPlanes::Bytes,
                                  .filter = FilterFrom::OnFrame,
                                  .read = fades::framesFor(fade)};
    runPlainTransition(d, call, [&fade](Step& s) {
        // FadeTo leaves frame first as it is; FadeFrom mixes every frame, the last at keep 100.
        if (D == To && s.i == s.first) return WrittenBack::FramePlanes;
        const fades::Levels l = D == To ? fades::toLevels(s.i, s.first, s.last) : fades::fromLevels(s.i, s.first, s.last);
        fades::fadeFrame(s, fade, l);
        return WrittenBack::FramePlanes;
    });
}

void mix(RgbPlanes& frame, const RgbPlanes& stored, int32_t keep, int32_t W, int32_t H) {
    kern::MixBuffers(frame.R.data(), frame.G.data(), frame.B.data(), stored.R.data(), stored.G.data(), stored.B.data(),
                     keep, W, H);
}

// The stored fades run without the lock, pointer and status display: the size read again, frame 0 and (To)
// frame s before the mix and every append, and the end on the last frame with the scrub bar shown there and the
// host refreshed. The stored frame is mixed in as the swap is.
constexpr StoredWalk kFadeWalk{.rereadSize = true,
                               .toFrameZero = true,
                               .toStartBeforeMix = true,
                               .toStartBeforeAppend = true,
                               .endOnLastFrame = true};

template <Direction D>
void storedFade(const StoredCall& call) {
    const StoredFrameDescription d{.bounds = kBounds,
                                   .walk = kFadeWalk,
                                   .bracket = kNoBracket,
                                   .read = fades::framesFor(fades::FadeSource(kSwap))};
    runStoredTransition(d, D, call, [](Step& s) {
        // To: step k = j + 1 of M = T - first; nothing is mixed at k = 1, so frame first keeps its pixels.
        // From: every step mixes, so the first mixed frame keeps 100 / M of the animation's frame 0.
        if (D == To && s.j > 0) mix(s.frame, *s.source, fades::toStoredKeep(s.j + 1, s.n + 1), s.W, s.H);
        if (D == From) mix(s.frame, *s.source, fades::fromStoredKeep(s.j + 1, s.n + 1), s.W, s.H);
        return WrittenBack::FramePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_FADE_PROCEDURES)

DialogDescription frmFades::description() {
    return kindlessDialog({.formName = "frmFades",
                           .caption = "Lumvane-Fades",
                           .sourceListName = "cboFadeOptions",
                           .sources = sourceListFade(),
                           .stored = kBounds,
                           .dispatch = LV_PROCEDURE_ROWS(LV_FADE_PROCEDURES)});
}

frmFades::frmFades() : EffectDialog(description()), cboFadeOptions(sourceList) { Form_Load(); }

}  // namespace lv
