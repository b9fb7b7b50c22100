#include "transitions/fades/FadeProcedures.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/fades/FadeMix.h"

namespace lv {

namespace {

using fades::Levels;

// Locked before the source is made; "Primary Color" stays three bytes and every filter but grey acts on
// the frame itself, so the frame is read once (twice for "GreyScale").
PlainFrameDescription plainFade() {
    PlainFrameDescription d;
    d.lock = LockPoint::BeforeSource;
    d.colour = ColourPlanes::Bytes;
    d.filter = FilterFrom::OnFrame;
    return d;
}

void plainFade(int32_t& first, int32_t& last, const QString& text, bool to) {
    runPlainTransition(plainFade(), first, last, text, RunSnapshot{}, [&](PlainStep& s) {
        // FadeTo leaves frame first as it is; FadeFrom mixes every frame, the last at keep 100.
        if (to && s.i == s.first) return Written::Frame;
        const Levels l = to ? fades::toLevels(s.i, s.first, s.last) : fades::fromLevels(s.i, s.first, s.last);
        const fades::FadeSource src{text, s.source, s.colour};
        HostObject host;
        fades::fadeFrame(host, s.frame, src, l, s.W, s.H);
        return Written::Frame;
    });
}

void mix(RgbPlanes& frame, const RgbPlanes& stored, int32_t keep, int32_t W, int32_t H) {
    kern::MixBuffers(frame.R.data(), frame.G.data(), frame.B.data(), stored.R.data(), stored.G.data(), stored.B.data(),
                     keep, W, H);
}

// The stored fades run without the lock, pointer and status display, and end on the last frame with the
// scrub bar shown there and the host refreshed.
StoredFrameDescription storedFade(bool to) {
    StoredFrameDescription d;
    d.bounds = StoredBounds{4, 2};
    d.bracket = kNoBracket;
    d.gotoZeroAfterLock = true;
    d.gotoStartBeforeMix = to;
    d.rereadSizeAfterLock = true;
    d.endOnLastFrame = true;
    return d;
}

}  // namespace

void FadeTo(int32_t& first, int32_t& last, const QString& source) { plainFade(first, last, source, true); }

void FadeFrom(int32_t& first, int32_t& last, const QString& source) { plainFade(first, last, source, false); }

void Fade2Stored(int32_t& first, int16_t& slot) {
    // Step k = j + 1 of M = T - first; nothing is mixed at k = 1, so frame first keeps its pixels.
    runStoredTo(storedFade(true), first, slot, [](StoredStep& s) {
        if (s.j > 0) mix(s.frame, s.stored, fades::toStoredKeep(s.j + 1, s.n + 1), s.W, s.H);
        return Written::Frame;
    });
}

void FadeFromStored(int32_t& last, int16_t& slot) {
    // Every step mixes, so the first mixed frame keeps 100 / M of the animation's frame 0.
    runStoredFrom(storedFade(false), last, slot, [](StoredStep& s) {
        mix(s.frame, s.stored, fades::fromStoredKeep(s.j + 1, s.n + 1), s.W, s.H);
        return Written::Frame;
    });
}

}  // namespace lv
