// An alpha slide in from the left over the frames, from the swap buffer, a whole run over the host's animation,
// at every shape of the shared measure (see support/FrameHost.h). The host's alpha plane is 128 everywhere, so
// every pixel the moving picture covers is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphaslides/AlphaSlides.h"
#include "transitions/slides/Overlay.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied once; every frame read, read again after the overlay and handed back, each with the
// alpha plane copied out (2) and a mask of zeros made (1); ASlideOverlay reads and writes the covered part of
// the three planes and of the mask (8 planes where the source covers the whole picture); Negative on the mask
// (2); AlphaMix reads 7 planes and writes 3.
double alphaSlideTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 0; j <= span; ++j) {
        const int32_t o = lv::overlay::offset(lv::overlay::Travel::Falling, j, span, s.W());
        const double covered = o >= s.W() ? 0.0 : static_cast<double>(s.width - o) / s.width;
        planes += 2 * kPictureCopy + 2 + 1 + 8 * covered + 2 + 10;
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"ASlideInFromLeftTo", [](int32_t n) { lv::ASlideInFromLeftTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); },
     alphaSlideTraffic},
});

}  // namespace

BENCHMARK_MAIN();
