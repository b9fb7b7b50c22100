// A weave and a slide of stripes toward the swap buffer, each a whole run over the host's animation, at every
// shape of the shared measure (see support/FrameHost.h). The weave makes two stripe calls a frame, the heaviest
// stripe kind; the slide writes into its source, which it fetches from the host again on every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/stripes/PushSlideStripes.h"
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

// The swap buffer copied at the start; frames 0 .. n - 1 each read, the swap buffer copied again, the kernel
// reading and writing the whole copy and reading the frame's part it does not cover, and the copy handed back.
double slideTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 0; j <= span; ++j) planes += 3 * kPictureCopy + 3.0 * (span - j) / span;
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"WeaveTo", [](int32_t n) { lv::WeaveTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, weaveTraffic},
    {"SlideHStripesTo", [](int32_t n) { lv::SlideHStripesTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); },
     slideTraffic},
});

}  // namespace

BENCHMARK_MAIN();
