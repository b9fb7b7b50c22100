// Horizontal blinds toward the swap buffer, a whole run over the host's animation, at every shape of the
// shared measure (see support/FrameHost.h). "Swap" is fetched from the host again for every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/blinds/Blinds.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied before the first frame; frames 1 .. n - 1 read and handed back, each with the swap
// copied again and BlindMix copying the source's rows at share j / span of the picture (read and written);
// the last frame takes the whole source instead (a copy of the picture).
double blindTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 1; j <= span; ++j) planes += 3 * kPictureCopy + (j < span ? kPictureCopy * j / span : kPictureCopy);
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"HBlindsTo", [](int32_t n) { lv::HBlindsTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, blindTraffic},
});

}  // namespace

BENCHMARK_MAIN();
