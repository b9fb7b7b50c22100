/*
 * Runs one stored shape procedure and reports which triple each step writes back. The mask is
 * built once in the walk's prepare hook. Each step then does one of three things: it hands back
 * the other triple whole, it threshold-mixes into the triple the row names, or it leaves that
 * triple unchanged.
 */
#include "transitions/common/StoredShapes.h"

#include "kernels/Kernels.h"
#include "run/StoredTransition.h"

namespace lv::shapes {

namespace {

// BeforeLast skips only the last step (j == n) and AfterFirst skips only the first (j == 0).
bool mixesAt(Mixed m, int32_t j, int32_t n) {
    switch (m) {
        case Mixed::Always: return true;
        case Mixed::BeforeLast: return j < n;
        case Mixed::AfterFirst: return j > 0;
    }
    return false;
}

bool copiesAt(CopyAt c, int32_t j, int32_t n) {
    return (c == CopyAt::First && j == 0) || (c == CopyAt::Last && j == n);
}

}  // namespace

void runStoredShape(const StoredRow& row, Direction direction, const StoredCall& call, const StoredMask& mask) {
    // Filled by prepare before any step runs; the step lambda reads it by reference.
    ColorPlane M;
    const StoredFrameDescription d{.walk = kFromFrameZeroWalk,
                                   .read = kShapeFrames,
                                   .prepare = [&](HostObject& host, const StoredCounts&) {
                                       M = mask(host, call);
                                       return true;
                                   }};
    // written is the triple this row mixes into; other is the triple it reads, and it is returned
    // only at the whole-copy step.
    const WrittenBack written = row.intoFrame ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    const WrittenBack other = row.intoFrame ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
    runStoredTransition(d, direction, call, [&](Step& s) {
        // The whole copy replaces what the step's mix would have written: the other triple is written as it is.
        if (copiesAt(row.copy, s.j, s.n)) return other;
        if (mixesAt(row.mixed, s.j, s.n)) {
            RgbPlanes& out = row.intoFrame ? s.frame : *s.source;
            const RgbPlanes& in = row.intoFrame ? *s.source : s.frame;
            kern::AlphaMixThresh(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(),
                                 M.data(), storedLevel(row.level, s.j, s.n), s.W, s.H);
        }
        // A step that does not mix still reports the row's triple, which is then written back
        // unchanged.
        return written;
    });
}

}  // namespace lv::shapes
