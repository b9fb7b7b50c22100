#include "transitions/dissolves/Dissolves.h"

#include "core/Random.h"
#include "dialog/KindlessDialog.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/dissolves/DissolveLevels.h"

namespace lv {

namespace {

using enum Direction;

constexpr StoredBounds kBounds{.toTopOffset = 4};

// The threshold mix writes into the frame in place and reads nothing of the host's picture: the host hands each
// frame over.
constexpr FrameRead kFrames = FrameRead::Take;

void thresholdMix(RgbPlanes& frame, const RgbPlanes& source, const ColorPlane& mask, int32_t t, int32_t W, int32_t H) {
    kern::AlphaMixThresh(frame.R.data(), frame.G.data(), frame.B.data(), source.R.data(), source.G.data(),
                         source.B.data(), mask.data(), t, W, H);
}

// The mask is made before the lock; the source after it, "Primary Color" painted into a copy of the swap
// buffer. The host is refreshed before the status display closes.
template <Direction D>
void plainDissolve(const PlainCall& call) {
    ColorPlane mask;
    const PlainFrameDescription d{
        .lock = LockPoint::BeforeSource,
        .bracket = {.refreshBeforeClose = true},
        .colour = call.source == kPrimaryColor ? ColourPlanes::IntoSwapCopy : ColourPlanes::New,
        .read = kFrames,
        .beforeLock = [&mask](HostObject&, const PlainStart& st) {
            if (D == To) {
                mask = dissolves::noiseMask(st.W, st.H);
            } else {
                Random::startFromClock();
                mask = dissolves::drawnMask(st.W, st.H);
            }
            return true;
        }};
    runPlainTransition(d, call, [&mask](Step& s) {
        const bool mixed = D == To ? s.i > s.first : s.i < s.last;
        if (mixed && s.source) {
            const int32_t t =
            D == To ? dissolves::toLevel(s.i, s.first, s.last) : dissolves::fromLevel(s.i, s.first, s.last);
            thresholdMix(s.frame, *s.source, mask, t, s.W, s.H);
        }
        return WrittenBack::FramePlanes;
    });
}

// The stored dissolves draw their mask once, on the picture's size, before the mix loop.
template <Direction D>
void storedDissolve(const StoredCall& call) {
    ColorPlane mask;
    const StoredFrameDescription d{.bounds = kBounds,
                                   .read = kFrames,
                                   .prepare = [&mask](HostObject& host, const StoredCounts&) {
                                       mask = dissolves::noiseMask(host.Quo_BufferWidth(), host.Quo_BufferHeight());
                                       return true;
                                   }};
    runStoredTransition(d, D, call, [&mask](Step& s) {
        const int32_t t =
            D == To ? dissolves::toLevel(s.i, s.first, s.last) : dissolves::fromLevel(s.i, s.first, s.last);
        thresholdMix(s.frame, *s.source, mask, t, s.W, s.H);
        return WrittenBack::FramePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_DISSOLVE_PROCEDURES)

DialogDescription frmDissolves::description() {
    return kindlessDialog({.formName = "frmDissolves",
                           .caption = "Lumvane - Dissolves",
                           .sourceListName = "cboDissolveOptions",
                           .sources = sourceListFull(),
                           .stored = kBounds,
                           .dispatch = LV_PROCEDURE_ROWS(LV_DISSOLVE_PROCEDURES)});
}

frmDissolves::frmDissolves() : EffectDialog(description()), cboDissolveOptions(sourceList) { Form_Load(); }

}  // namespace lv
