#include "run/StoredTransition.h"

#include "core/StoredAnimation.h"
#include "kernels/Kernels.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace lv {

bool storedToAllowed(int32_t s, int32_t T, int32_t F, StoredBounds b) {
    return s >= std::max(0, T - F) && s <= T - b.toTopOffset;
}

bool storedFromAllowed(int32_t e, int32_t T, int32_t F, StoredBounds b) {
    return e >= b.fromLowest && e <= std::min(T, F) - 1;
}

RgbPlanes fitStored(RgbPlanes stored, int32_t W, int32_t H) {
    if (stored.W() == W && stored.H() == H) return stored;
    RgbPlanes fitted(W, H);
    kern::ResizeBuffer(fitted.R.data(), fitted.G.data(), fitted.B.data(), stored.R.data(), stored.G.data(),
                       stored.B.data(), W, H, stored.W(), stored.H());
    return fitted;
}

namespace {

// The common start: picture size, slot, header and frame count, all before the lock.
struct StoredStart {
    HostObject host;
    int32_t W = 0, H = 0;
    std::optional<StoredAnimation> file;
    StoredCounts run;
};

// The size, then the slot's header and the counts the run goes by; an empty slot is reported and ends the run.
bool openSlot(StoredStart& st, const StoredCall& call, Direction direction) {
    st.H = static_cast<int16_t>(st.host.Quo_BufferHeight());
    st.W = static_cast<int16_t>(st.host.Quo_BufferWidth());
    if (!slotExists(call.slot)) {
        st.host.Quo_MessageBox(QStringLiteral("Slot Empty"));
        return false;
    }
    st.file.emplace(slotFilePath(call.slot));
    const int32_t F = st.file->frames();
    const int32_t T = st.host.Quo_GetTotalFrames();
    st.run = {.T = T,
              .F = F,
              .w = st.file->width(),
              .h = st.file->height(),
              .frame = call.frame,
              .extra = direction == Direction::To ? F - (T - call.frame) : F - call.frame - 1};
    return true;
}

void afterLock(StoredStart& st, const StoredWalk& walk) {
    if (walk.rereadSize) {
        st.H = static_cast<int16_t>(st.host.Quo_BufferHeight());
        st.W = static_cast<int16_t>(st.host.Quo_BufferWidth());
    }
    if (walk.toFrameZero) st.host.Quo_GotoFrame(0);
}

// The family's preparation; a refusal closes the file and gives the pointer and the lock back.
bool prepared(StoredStart& st, const StoredFrameDescription& d, RunBracket& bracket) {
    if (d.prepare && !d.prepare(st.host, st.run)) {
        st.file.reset();
        bracket.release();
        return false;
    }
    return true;
}

// The planes a run's mixed frames pass on: the frame in hand, the stored frame, and with FrameRead::Take the planes
// the host gave back for the last frame, which stand in for the next one while the step has it.
struct StepPlanes {
    RgbPlanes frame, stored, spare;
};

// One mixed frame: host frame i with the slot's next frame, step i - first of last - first; the step's choice is
// written back.
void mixStep(StoredStart& st, const StoredFrameDescription& d, const StoredWork& work, StepPlanes& p, int32_t i,
             int32_t first, int32_t last, int32_t total) {
    st.host.Quo_GotoFrame(i);
    const bool taken = d.read == FrameRead::Take && !p.spare.R.empty();
    p.frame = taken ? st.host.takeBuffer(std::move(p.spare)) : st.host.getBuffer();
    Step step{st.host, i, first, last, i - first, last - first, st.W, st.H, p.frame, &p.stored, {}};
    WrittenBack w = WrittenBack::FramePlanes;
    try {
        p.stored = fitStored(st.file->readFrame(), st.W, st.H);
        w = work.step(step);
    } catch (...) {
        if (taken) st.host.takeBuffer(std::move(p.frame));  // the host's planes go back, as the step left them
        throw;
    }
    st.host.setBuffer(std::move(w == WrittenBack::SourcePlanes ? p.stored : p.frame));  // both are made anew each step
    if (d.read == FrameRead::Take) p.spare = std::move(p.frame);
    reportProgress(st.host, d.progress, step, total);
}

// To: frames s .. T-1 mixed with stored frames 0 .. T-1-s, then the stored frames left appended.
bool runTo(StoredStart& st, const StoredFrameDescription& d, const StoredWork& work, RunBracket& bracket) {
    const int32_t s = st.run.frame, T = st.run.T;
    StepPlanes p;
    if (d.walk.toStartBeforeMix) st.host.Quo_GotoFrame(s);
    if (!prepared(st, d, bracket)) return false;
    for (int32_t i = s; i <= T - 1; ++i) mixStep(st, d, work, p, i, s, T - 1, T);
    for (int32_t k = 0; k < st.run.extra; ++k) {
        RgbPlanes frame = fitStored(st.file->readFrame(), st.W, st.H);
        if (d.walk.toStartBeforeAppend) st.host.Quo_GotoFrame(s);
        st.host.Quo_GotoFrame(st.host.Quo_GetTotalFrames() - 1);
        st.host.Quo_InsertFrame(st.host.Quo_GetTotalFrames() - 1);
        st.host.Quo_GotoFrame(st.host.Quo_GetTotalFrames() - 1);
        st.host.setBuffer(std::move(frame));
    }
    return true;
}

// From: stored frames 0 .. N-1 inserted at the head, then frames N .. F-1 mixed with stored frames N .. F-1.
bool runFrom(StoredStart& st, const StoredFrameDescription& d, const StoredWork& work, RunBracket& bracket) {
    const int32_t N = st.run.extra;
    if (work.headRoom) work.headRoom(st.host, N);
    for (int32_t j = 1; j <= N; ++j) {
        if (d.walk.toFirstBeforeInsert) st.host.Quo_GotoFrame(N);
        RgbPlanes frame = fitStored(st.file->readFrame(), st.W, st.H);
        if (!work.headRoom) {
            st.host.Quo_GotoFrame(j - 1);
            st.host.Quo_InsertFrame(j - 1);
        }
        st.host.Quo_GotoFrame(j - 1);
        st.host.setBuffer(std::move(frame));
    }
    if (!prepared(st, d, bracket)) return false;
    StepPlanes p;
    // the animation has its T frames and the N inserted
    for (int32_t i = N; i <= st.run.F - 1; ++i) mixStep(st, d, work, p, i, N, st.run.F - 1, st.run.T + N);
    return true;
}

}  // namespace

void runStoredTransition(const StoredFrameDescription& d, Direction direction, const StoredCall& call,
                         const StepWork& step) {
    runStoredTransition(d, direction, call, StoredWork{.step = step});
}

void runStoredTransition(const StoredFrameDescription& d, Direction direction, const StoredCall& call,
                         const StoredWork& work) {
    StoredStart st;
    if (!openSlot(st, call, direction)) return;
    const StoredCounts& run = st.run;
    const bool to = direction == Direction::To;
    const bool allowed = to ? storedToAllowed(call.frame, run.T, run.F, d.bounds)
                            : storedFromAllowed(call.frame, run.T, run.F, d.bounds);
    if (!allowed) throw StoredRangeError("The stored animation does not fit the chosen frames.");
    if (d.beforeLock && !d.beforeLock(st.host, run)) return;

    RunBracket bracket(st.host, d.bracket);
    afterLock(st, d.walk);
    if (!(to ? runTo(st, d, work, bracket) : runFrom(st, d, work, bracket))) return;
    st.file.reset();
    bracket.close();
    if (d.walk.endOnLastFrame) {
        const int32_t last = st.host.Quo_GetTotalFrames() - 1;
        st.host.Quo_GotoFrame(last);
        st.host.Quo_ShowScrub(last, last);
        st.host.Quo_Refresh();
    }
}

}  // namespace lv
