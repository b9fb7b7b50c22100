// Threshold2Swap, a whole run over the host's animation, at every shape of the shared measure (see
// support/FrameHost.h). The host's alpha plane is 128 everywhere, so the first half of the range shows the
// swap buffer nowhere and the second half everywhere; the kernels do the same work either way.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/thresholdmask/ThresholdLevel.h"
#include "transitions/thresholdmask/ThresholdMask.h"

namespace {

using lvbench::Shape;

// Every frame reads the alpha plane; inverted (127 everywhere) and thresholded at the frame's level it shows the
// swap buffer everywhere once the level is at most 127, nowhere before.
double thresholdMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t i = 0; i <= span; ++i) {
        const double shown = lv::thresholdmask::level(span - i, span) <= 127 ? 1 : 0;
        planes += lvbench::frameMin(shown, shown, 1);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Threshold2Swap", [](int32_t n) { lv::Threshold2Swap(lv::PlainCall(0, n - 1, lv::kSwap)); },
     thresholdMin},
});

}  // namespace

BENCHMARK_MAIN();
