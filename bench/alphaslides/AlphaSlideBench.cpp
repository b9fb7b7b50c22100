// Alpha slides from the swap buffer: in from the left over the frames, and the frames out to the left over it;
// whole runs over the host's animation, at every shape of the shared measure (see support/FrameHost.h). The
// host's alpha plane is 128 everywhere, so every pixel the moving picture covers is blended.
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

// Each frame moves out to the left over the swap buffer, mixed over it through the alpha plane it carries: the
// whole frame changes, the swap buffer shows through all of it, and the part the frame still covers is mixed.
double alphaSlideOutMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 0; j <= span; ++j) {
        const int32_t o = lv::overlay::offset(lv::overlay::Travel::Rising, j, span, s.W());
        const double covered = o >= s.W() ? 0.0 : static_cast<double>(s.width - o) / s.width;
        planes += lvbench::frameMin(1, 1, covered);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"ASlideInFromLeftTo", [](int32_t n) { lv::ASlideInFromLeftTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     alphaSlideMin},
    {"ASlideOut2LeftTo", [](int32_t n) { lv::ASlideOut2LeftTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     alphaSlideOutMin},
});

}  // namespace

BENCHMARK_MAIN();
