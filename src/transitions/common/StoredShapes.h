#pragma once
// The stored shape transitions (diamonds, iris, X and circles): the stored walk with a mask built once, at the
// walk's preparation (after the move to the first mixed frame, or after the inserts), and one threshold mix
// per step: where the mask lies below the step's level, the written triple takes the other one's pixel.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/Step.h"
#include "transitions/common/ShapeLevels.h"

#include <functional>

namespace lv::shapes {

enum class Mixed { Always, BeforeLast, AfterFirst };  // every step, j < n, j > 0
enum class CopyAt { None, First, Last };              // j = 0, j = n

// One stored procedure: the triple it writes (the frame, reading the stored frame, or the stored frame,
// reading the frame), its level, the steps it mixes at, and the step at which the written triple becomes a
// whole copy of the other.
struct StoredRow {
    bool intoFrame;
    StoredLevel level;
    Mixed mixed;
    CopyAt copy;
};

// The shape transitions' steps, plain and stored, read nothing of the host's picture: the host hands each frame over.
inline constexpr FrameRead kShapeFrames = FrameRead::Take;

// The mask of a run, of the picture's size, built once the walk has reached its preparation.
using StoredMask = std::function<ColorPlane(HostObject&, const StoredCall&)>;

// The walk of every stored shape procedure: the lock and busy pointer, frame 0 after the lock, the first
// frame s (To) before the mask and before every append; no progress, no redraw.
void runStoredShape(const StoredRow& row, Direction direction, const StoredCall& call, const StoredMask& mask);

}  // namespace lv::shapes
