// A horizontal door opening onto the swap buffer, a whole run over the host's animation, at every shape of the
// shared measure (see support/FrameHost.h). HDoorOpenTo with "Swap" is the heavier kind of door: it mixes into
// the source, so it fetches the swap buffer afresh for every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/doors/DoorGap.h"
#include "transitions/doors/Doors.h"

#include <algorithm>

namespace {

using lvbench::Shape;

// Frames 1 .. n keep their two panels (gap columns from each edge) and take the swap buffer between them.
double doorOpenMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) {
        const int32_t gap = lv::doors::gap(lv::doors::Motion::Open, j, span, s.W());
        const double middle = 1 - std::min(1.0, 2.0 * gap / s.width);
        planes += lvbench::frameMin(middle, middle);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"HDoorOpenTo", [](int32_t n) { lv::HDoorOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, doorOpenMin},
});

}  // namespace

BENCHMARK_MAIN();
