// A diamond opening toward the swap buffer, mask included, a whole run over the host's animation, at every
// shape of the shared measure (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/shapes/Shapes.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The mask written and the swap buffer copied once; every frame read and handed back, each after
// AlphaMixThresh (reads 7 planes, writes 3); the last frame then takes the whole source (a copy).
double diamondTraffic(const Shape& s) { return 1 + kPictureCopy + (kPictureCopy + 10.0) * s.frames + kPictureCopy; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"DiamondOpenTo", [](int32_t n) { lv::DiamondOpenTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); },
     diamondTraffic},
});

}  // namespace

BENCHMARK_MAIN();
