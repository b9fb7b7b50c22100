// A stretch over from the left and a squeeze to the left toward the swap buffer, whole runs over the host's
// animation, at every shape of the shared measure (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/stretches/StretchGeometry.h"
#include "transitions/stretches/Stretches.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied once; every frame read and handed back, after StretchOverlay (where the region holds
// any of the picture) read the whole source and wrote the region's share of the frame.
double stretchTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 0; j <= span; ++j) {
        planes += 2 * kPictureCopy;
        const int32_t v = lv::stretches::regionValue(lv::stretches::Motion::Over, 1, j, span, s.W(), s.H());
        if (lv::stretches::regionShows(1, v, s.W(), s.H())) planes += 3 + 3.0 * (v >= s.W() ? s.width : v) / s.width;
    }
    return planes;
}

// The swap buffer copied once; every frame read and handed back (the last one the source, copied in); inside
// the range SqueezeOverlay wrote the frame whole and read whole each picture whose part holds any of it.
double squeezeTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy + s.frames * 2 * kPictureCopy;
    for (int32_t j = 0; j <= span; ++j) {
        if (!lv::stretches::edgeSqueezed(j, span)) continue;
        const int32_t v = lv::stretches::regionValue(lv::stretches::Motion::Away, 1, j, span, s.W(), s.H());
        planes += 3 + (v > 0 ? 3 : 0) + (v < s.W() ? 3 : 0);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"StretchOver", [](int32_t n) { lv::StretchOver(lv::PlainCall::over(0, n - 1, lv::kSwap), 1); }, stretchTraffic},
    {"Squeeze", [](int32_t n) { lv::Squeeze(lv::PlainCall::over(0, n - 1, lv::kSwap), 1); }, squeezeTraffic},
});

}  // namespace

BENCHMARK_MAIN();
