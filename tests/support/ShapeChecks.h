#pragma once
// What the shape and circle runs are checked against: a picture taking another's pixels where a mask lies
// below a level (the threshold mix) or at or above it (the cut of a thresholded mask), a stored run's step, the
// swap buffer as the host holds it, and a host window that renews the swap buffer and the primary colour at
// every frame, and the host calls of a small stored walk.
#include "planes/ColorPlane.h"
#include "quorvelle/Quorvelle.h"
#include "run/Call.h"

#include <QStringList>

namespace lvtest {

// out with in's value in every cell whose mask value lies below t.
inline lv::RgbPlanes shaped(lv::RgbPlanes out, const lv::RgbPlanes& in, const lv::ColorPlane& M, int t) {
    for (int c = 0; c < 3; ++c)
        for (size_t p = 0; p < M.size(); ++p)
            if (M.px[p] < t) out[c].px[p] = in[c].px[p];
    return out;
}

// out with in's value in every cell whose mask value is at least level.
inline lv::RgbPlanes cut(lv::RgbPlanes out, const lv::RgbPlanes& in, const lv::ColorPlane& M, int level) {
    for (int c = 0; c < 3; ++c)
        for (size_t p = 0; p < M.size(); ++p)
            if (M.px[p] >= level) out[c].px[p] = in[c].px[p];
    return out;
}

// What step j of a stored shape run writes: the written triple (the frame, reading the stored frame, or the
// reverse) after the threshold mix at level (kNoMix: not mixed), or at its copy step the other triple whole.
constexpr int kNoMix = -1;
inline lv::RgbPlanes storedStep(const lv::RgbPlanes& frame, const lv::RgbPlanes& stored, const lv::ColorPlane& M,
                                bool intoFrame, int level, bool copy) {
    const lv::RgbPlanes& first = intoFrame ? frame : stored;
    const lv::RgbPlanes& second = intoFrame ? stored : frame;
    if (copy) return second;
    return level == kNoMix ? first : shaped(first, second, M, level);
}

inline lv::RgbPlanes swapNow(quorvelle::Quorvelle& host) {
    using quorvelle::Channel;
    lv::RgbPlanes p;
    p.R = host.model().swap(Channel::R);
    p.G = host.model().swap(Channel::G);
    p.B = host.model().swap(Channel::B);
    return p;
}

// A host window that, whenever the host moves to a frame, fills the swap buffer with 100 + the frame's number
// and makes the primary colour red 60 + that number: a source made again shows which frame it was made at.
class ChangingSwapAndColour : public quorvelle::HostView {
public:
    explicit ChangingSwapAndColour(quorvelle::Quorvelle& host) : host_(host) {}
    void modelChanged() override {
        const int i = host_.model().currentFrame();
        const lv::ColorPlane p(host_.model().width(), host_.model().height(), static_cast<uint8_t>(100 + i));
        for (auto c : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B}) host_.model().setSwap(c, p);
        host_.setPrimaryColor(60 + i);
    }

private:
    quorvelle::Quorvelle& host_;
};

// A plain run over frames 0..2 of the source text while the host renews its swap buffer and its colour at
// every frame, the colour red 7 when the run starts.
inline void runWhileRenewing(quorvelle::Quorvelle& host, lv::PlainProcedure run, const char* text) {
    host.setPrimaryColor(7);
    ChangingSwapAndColour view(host);
    host.setView(&view);
    run(lv::PlainCall(0, 2, text));
    host.setView(nullptr);
}

// The host calls of a stored run over four frames, without progress or redraw: To from 1 mixes frames 1..3 and
// appends the stored frame 3; From to 2 inserts one frame and mixes frames 0..3. A family that goes to frame 0
// after the lock and to the start before its mix and before the append (the shapes) adds those calls.
struct StoredWalkCalls {
    QStringList to, from;
};
inline StoredWalkCalls storedWalkCalls(bool goesToStart) {
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList lock{"Quo_Lock", "Quo_ChangePointer(11)"};
    if (goesToStart) lock << "Quo_GotoFrame(0)";
    const QStringList end{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    StoredWalkCalls c;
    c.to = lock;
    if (goesToStart) c.to << "Quo_GotoFrame(1)";
    for (int i = 1; i <= 3; ++i) c.to << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    if (goesToStart) c.to << "Quo_GotoFrame(1)";
    c.to << "Quo_GotoFrame(3)" << "Quo_InsertFrame(3)" << "Quo_GotoFrame(4)" << set << end;
    c.from = lock + QStringList{"Quo_GotoFrame(0)", "Quo_InsertFrame(0)", "Quo_GotoFrame(0)"} + set;
    for (int i = 1; i <= 3; ++i) c.from << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    c.from << end;
    return c;
}

}  // namespace lvtest
