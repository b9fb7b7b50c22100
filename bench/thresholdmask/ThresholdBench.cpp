// Threshold2Swap, a whole run over the host's animation, at every shape of the shared measure (see
// support/FrameHost.h). The host's alpha plane is 128 everywhere, so the first half of the range shows the
// swap buffer nowhere and the second half everywhere; the kernels do the same work either way.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/thresholdmask/ThresholdMask.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied once; every frame read and handed back, each after its own copy of the alpha plane
// (2) was inverted in place (2), thresholded in place (2) and the swap mixed in through it (AlphaMix reads 7
// planes and writes 3).
double thresholdTraffic(const Shape& s) { return kPictureCopy + (kPictureCopy + 2 + 2 + 2 + 10.0) * s.frames; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Threshold2Swap", [](int32_t n) { lv::Threshold2Swap(lv::PlainCall::over(0, n - 1, lv::kSwap)); },
     thresholdTraffic},
});

}  // namespace

BENCHMARK_MAIN();
