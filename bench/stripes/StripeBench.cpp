// A weave toward the swap buffer, a whole run over the host's animation, at every shape of the shared measure
// (see support/FrameHost.h). The weave makes two stripe calls a frame, the heaviest stripe kind.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/stripes/Stripes.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied once; frames 1 .. n - 1 read and handed back, each after two StripeMix calls that
// each lay the source's share j / span of the picture over it (read and written).
double weaveTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 1; j <= span; ++j) planes += kPictureCopy + 2 * kPictureCopy * j / span;
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"WeaveTo", [](int32_t n) { lv::WeaveTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, weaveTraffic},
});

}  // namespace

BENCHMARK_MAIN();
