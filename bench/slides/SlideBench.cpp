// A slide and a push toward the swap buffer, each a whole run over the host's animation, at every shape of the
// shared measure (see support/FrameHost.h). Both are the heavier kind of their family: the source is the
// written picture, so it is copied afresh on every frame before the kernel writes into it.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/pushes/Pushes.h"
#include "transitions/slides/Overlay.h"
#include "transitions/slides/Slides.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

lv::PlainCall wholeAnimation(int32_t frames) { return lv::PlainCall::over(0, frames - 1, lv::kSwap); }

// The swap buffer copied and a copy of it kept; frames 1 .. n - 1 read and handed back, each after the
// source was restored from the kept copy and, but on the last, the kernel wrote `kernel(j)` planes (read
// and written) into it.
template <class Kernel>
double overlayTraffic(const Shape& s, Kernel kernel) {
    const int32_t span = s.frames - 1;
    double planes = 2 * kPictureCopy;
    for (int32_t j = 1; j <= span; ++j) planes += 2 * kPictureCopy + (j < span ? kernel(j, span) : 0.0);
    return planes;
}

// SlideOverlay reads and writes the part of the picture the moving frame still covers.
double slideTraffic(const Shape& s) {
    return overlayTraffic(s, [&s](int32_t j, int32_t span) {
        const int32_t o = lv::overlay::offset(lv::overlay::Travel::Rising, j, span, s.W());
        return kPictureCopy * (s.width - o) / s.width;
    });
}

// PushOverlay writes the whole picture from the two.
double pushTraffic(const Shape& s) {
    return overlayTraffic(s, [](int32_t, int32_t) { return kPictureCopy; });
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"SlideOut2LeftTo", [](int32_t n) { lv::SlideOut2LeftTo(wholeAnimation(n)); }, slideTraffic},
    {"Push2RightTo", [](int32_t n) { lv::Push2RightTo(wholeAnimation(n)); }, pushTraffic},
});

}  // namespace

BENCHMARK_MAIN();
