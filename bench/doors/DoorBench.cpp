// A horizontal door opening onto the swap buffer, a whole run over the host's animation, at every shape of the
// shared measure (see support/FrameHost.h). HDoorOpenTo with "Swap" is the heavier kind of door: it mixes into
// the source, so it fetches the swap buffer afresh for every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/doors/DoorGap.h"
#include "transitions/doors/Doors.h"

#include <algorithm>

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied at the start; frames 1 .. n read, each with the swap fetched again, the frame's two
// panels copied into the source (DoorMix reads and writes 2 gap columns of each plane), and the source handed
// back.
double doorOpenTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 1; j <= span; ++j) {
        const int32_t gap = lv::doors::gap(lv::doors::Motion::Open, j, span, s.W());
        planes += 2 * kPictureCopy + kPictureCopy * std::min(1.0, 2.0 * gap / s.width);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"HDoorOpenTo", [](int32_t n) { lv::HDoorOpenTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, doorOpenTraffic},
});

}  // namespace

BENCHMARK_MAIN();
