/*
 * Defines the eight plain and eight stored wipe entry points, each a macro-made wrapper that fixes
 * a direction and variant and forwards to plainWipe or storedWipe. Those hand a kernel to the run
 * framework, and each visited step calls mixStep, which turns the step's j of n into an edge, the
 * edge into a box, and has kern::BoxMix copy that box between the frame's and the source's planes.
 * The kernel's return value tells the framework which planes it wrote: the frame for To, the
 * source for From.
 */
#include "transitions/wipes/WipeProcedures.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/wipes/WipeGeometry.h"

namespace lv {

namespace {

using wipes::Direction;
using wipes::Variant;

// Unpacks both RgbPlanes into their three plane pointers and passes the box corners to
// kern::BoxMix.
void boxMix(RgbPlanes& dst, const RgbPlanes& src, int32_t W, int32_t H, wipes::Box b) {
    kern::BoxMix(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), W, H, b.x1, b.y1,
                 b.x2, b.y2);
}

// To copies the source's box into the frame and writes the frame; From copies the frame's box into the
// source and writes the source.
void mixStep(Variant v, Direction d, RgbPlanes& frame, RgbPlanes& source, int32_t j, int32_t n, int32_t W, int32_t H) {
    // The box depends on the same direction that placed the edge.
    const wipes::Box b = wipes::box(d, wipes::edge(d, v, j, n, W, H), W, H);
    if (v == Variant::To) boxMix(frame, source, W, H, b);
    else boxMix(source, frame, W, H, b);
}

void plainWipe(Direction d, Variant v, int32_t& first, int32_t& last, const QString& source,
               const RunSnapshot& dialog) {
    // Right, Left and Bottom To leave frame first unvisited; every From mixes only past frame first.
    // Top boxes every frame in both variants, so frame first gets a one-row box (row H).
    const bool top = d == Direction::Top;
    PlainFrameDescription frame;
    frame.range = RangeFrom::DialogIndices;
    frame.progress = Progress::Absolute;
    // Visiting starts one frame past first only for the non-Top To wipes.
    frame.visitFrom = (v == Variant::To && !top) ? 1 : 0;
    const bool boxFirst = v == Variant::To || top;
    runPlainTransition(frame, first, last, source, dialog, [&](PlainStep& s) {
        // j is the frame's offset from first and n is s.span; a step without a source planes
        // pointer mixes nothing but still reports what it wrote.
        if (s.source && (boxFirst || s.i > s.first)) mixStep(v, d, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H);
        return v == Variant::To ? Written::Frame : Written::Source;
    });
}

// One default description, shared by all eight stored wipes.
const StoredFrameDescription kStoredWipe{};

void storedWipe(Direction d, Variant v, int32_t frame, int16_t slot) {
    const StoredKernel kernel = [&](StoredStep& s) {
        // Step 0 is left unmixed, so the stored run's first step writes no box.
        if (s.j > 0) mixStep(v, d, s.frame, s.stored, s.j, s.n, s.W, s.H);
        return v == Variant::To ? Written::Frame : Written::Source;
    };
    // To runs forward from the given first frame and From backward from the given last one, both
    // with the same kernel.
    if (v == Variant::To) runStoredTo(kStoredWipe, frame, slot, kernel);
    else runStoredFrom(kStoredWipe, frame, slot, kernel);
}

}  // namespace

// Each expansion defines one public plain wipe that only fixes the direction and variant.
#define LV_PLAIN_WIPE(name, dir, variant)                                                        \
    void name(int32_t& first, int32_t& last, const QString& source, const RunSnapshot& dialog) { \
        plainWipe(Direction::dir, Variant::variant, first, last, source, dialog);               \
    }
LV_PLAIN_WIPE(Wipe2RightTo, Right, To)
LV_PLAIN_WIPE(Wipe2LeftTo, Left, To)
LV_PLAIN_WIPE(Wipe2BottomTo, Bottom, To)
LV_PLAIN_WIPE(Wipe2TopTo, Top, To)
LV_PLAIN_WIPE(Wipe2RightFrom, Right, From)
LV_PLAIN_WIPE(Wipe2LeftFrom, Left, From)
LV_PLAIN_WIPE(Wipe2BottomFrom, Bottom, From)
LV_PLAIN_WIPE(Wipe2TopFrom, Top, From)
#undef LV_PLAIN_WIPE

#define LV_STORED_WIPE(name, dir, variant) \
    void name(int32_t& frame, int16_t& slot) { storedWipe(Direction::dir, Variant::variant, frame, slot); }
LV_STORED_WIPE(Wipe2RightToStored, Right, To)
LV_STORED_WIPE(Wipe2LeftToStored, Left, To)
LV_STORED_WIPE(Wipe2BottomToStored, Bottom, To)
LV_STORED_WIPE(Wipe2TopToStored, Top, To)
LV_STORED_WIPE(Wipe2RightFromStored, Right, From)
LV_STORED_WIPE(Wipe2LeftFromStored, Left, From)
LV_STORED_WIPE(Wipe2BottomFromStored, Bottom, From)
LV_STORED_WIPE(Wipe2TopFromStored, Top, From)
#undef LV_STORED_WIPE

}  // namespace lv
