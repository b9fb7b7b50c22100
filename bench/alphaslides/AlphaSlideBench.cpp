// An alpha slide in from the left over the frames, from the swap buffer, a whole run over the host's animation,
// at every shape of the shared measure (see support/FrameHost.h). The host's alpha plane is 128 everywhere, so
// every pixel the moving picture covers is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphaslides/AlphaSlides.h"
#include "transitions/common/Overlay.h"

namespace {

using lvbench::Shape;

// The swap buffer moves in over each frame, mixed in through the alpha plane it carries: the covered part of the
// frame changes (none on the first frame, all on the last).
double alphaSlideMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 0; j <= span; ++j) {
        const int32_t o = lv::overlay::offset(lv::overlay::Travel::Falling, j, span, s.W());
        const double covered = o >= s.W() ? 0.0 : static_cast<double>(s.width - o) / s.width;
        planes += lvbench::frameMin(covered, covered, covered);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"ASlideInFromLeftTo", [](int32_t n) { lv::ASlideInFromLeftTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); },
     alphaSlideMin},
});

}  // namespace

BENCHMARK_MAIN();
