/*
 * Carries out the four dissolve procedures. The plain ones go through runPlainTransition: they
 * build the mask in the hook before the lock, then threshold-mix the source into each frame whose
 * turn has come. The stored ones go through runStoredTo or runStoredFrom: they draw a noise mask
 * in the prepare hook and mix the stored frame into every step. Every step reports the frame as
 * written.
 */
#include "transitions/dissolves/DissolveProcedures.h"

#include "core/Random.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/dissolves/DissolveLevels.h"

namespace lv {

namespace {

void thresholdMix(RgbPlanes& frame, const RgbPlanes& source, const ColorPlane& mask, int32_t t, int32_t W, int32_t H) {
    kern::AlphaMixThresh(frame.R.data(), frame.G.data(), frame.B.data(), source.R.data(), source.G.data(),
                         source.B.data(), mask.data(), t, W, H);
}

// The mask is made before the lock; the source after it, "Primary Color" painted into a copy of the swap
// buffer. The host is refreshed before the status display closes.
void plainDissolve(int32_t& first, int32_t& last, const QString& text, bool to) {
    // Filled in the beforeLock hook, which runs before any step; the step lambda captures it by
    // reference.
    ColorPlane mask;
    PlainFrameDescription d;
    d.lock = LockPoint::BeforeSource;
    // Only the "Primary Color" text paints into a copy of the swap buffer; any other source gets
    // new planes.
    d.colour = text == kPrimaryColor ? ColourPlanes::IntoSwapCopy : ColourPlanes::New;
    d.bracket.refreshBeforeClose = true;
    d.beforeLock = [&](HostObject&, const PlainStart& st) {
        if (to) {
            mask = dissolves::noiseMask(st.W, st.H);
        } else {
            // From seeds the shared generator here before drawing its mask; noiseMask, used by To,
            // seeds the generator itself.
            Random::startFromClock();
            mask = dissolves::drawnMask(st.W, st.H);
        }
        return true;
    };
    runPlainTransition(d, first, last, text, RunSnapshot{}, [&](PlainStep& s) {
        // To leaves the first frame untouched; From leaves the last. For example, with first = 0
        // and last = 4, To gets level 64 at i = 1 and 256 at i = 4.
        const bool mixed = to ? s.i > s.first : s.i < s.last;
        // A step with no source planes is written back exactly as the host handed it over.
        if (mixed && s.source) {
            const int32_t t = to ? dissolves::toLevel(s.i, s.first, s.last) : dissolves::fromLevel(s.i, s.first, s.last);
            thresholdMix(s.frame, *s.source, mask, t, s.W, s.H);
        }
        return Written::Frame;
    });
}

StoredFrameDescription storedDissolve() {
    StoredFrameDescription d;
    d.bounds = StoredBounds{4, 2};
    return d;
}

// The stored dissolves draw their mask once, on the picture's size, before the mix loop.
StoredPrepare drawMask(ColorPlane& mask) {
    // The hook captures the caller's mask by reference, so each stored procedure keeps its mask on
    // its own stack for the whole run.
    return [&mask](HostObject& host, const StoredCounts&) {
        mask = dissolves::noiseMask(host.Quo_BufferWidth(), host.Quo_BufferHeight());
    };
}

}  // namespace

void DissolveTo(int32_t& first, int32_t& last, const QString& source) { plainDissolve(first, last, source, true); }

void DissolveFrom(int32_t& first, int32_t& last, const QString& source) { plainDissolve(first, last, source, false); }

void Dissolve2Stored(int32_t& first, int16_t& slot) {
    ColorPlane mask;
    runStoredTo(
        storedDissolve(), first, slot,
        [&](StoredStep& s) {
            // The stored frame plays the source: each step mixes it into the host's frame at a
            // level taken from the step's place between the run's frame and T.
            thresholdMix(s.frame, s.stored, mask, dissolves::toStoredLevel(s.i, s.run.frame, s.run.T), s.W, s.H);
            return Written::Frame;
        },
        drawMask(mask));
}

void DissolveFromStored(int32_t& last, int16_t& slot) {
    ColorPlane mask;
    runStoredFrom(
        storedDissolve(), last, slot,
        [&](StoredStep& s) {
            // Here the level is taken from the step's place between F and the run's frame.
            thresholdMix(s.frame, s.stored, mask, dissolves::fromStoredLevel(s.i, s.run.F, s.run.frame), s.W, s.H);
            return Written::Frame;
        },
        drawMask(mask));
}

}  // namespace lv
