// A stretch over from the left and a squeeze to the left toward the swap buffer, whole runs over the host's
// animation, at every shape of the shared measure (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/stretches/StretchGeometry.h"
#include "transitions/stretches/Stretches.h"

namespace {

using lvbench::Shape;

// Each frame whose region holds any of the picture changes in the region, where the whole swap buffer is fitted.
double stretchMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 0; j <= span; ++j) {
        const int32_t v = lv::stretches::regionValue(lv::stretches::Motion::Over, 1, j, span, s.W(), s.H());
        if (lv::stretches::regionShows(1, v, s.W(), s.H()))
            planes += lvbench::frameMin(v >= s.W() ? 1.0 : static_cast<double>(v) / s.width, 1);
    }
    return planes;
}

// Inside the range each frame changes whole: its picture fitted into the part left of the edge, the whole swap
// buffer into the rest where it holds any columns; the last frame is the swap buffer whole, the first unchanged.
double squeezeMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = lvbench::frameMin(1, 1);
    for (int32_t j = 0; j < span; ++j) {
        if (!lv::stretches::edgeSqueezed(j, span)) continue;
        const int32_t v = lv::stretches::regionValue(lv::stretches::Motion::Away, 1, j, span, s.W(), s.H());
        planes += lvbench::frameMin(1, v < s.W() ? 1 : 0);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"StretchOver", [](int32_t n) { lv::StretchOver(lv::PlainCall(0, n - 1, lv::kSwap), 1); }, stretchMin},
    {"Squeeze", [](int32_t n) { lv::Squeeze(lv::PlainCall(0, n - 1, lv::kSwap), 1); }, squeezeMin},
});

}  // namespace

BENCHMARK_MAIN();
