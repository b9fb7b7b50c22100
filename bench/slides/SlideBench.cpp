// A slide and a push toward the swap buffer, each a whole run over the host's animation, at every shape of the
// shared measure (see support/FrameHost.h). Both are the heavier kind of their family: the source is the
// written picture, so it is copied afresh on every frame before the kernel writes into it.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/pushes/Pushes.h"
#include "transitions/common/Overlay.h"
#include "transitions/slides/Slides.h"

namespace {

using lvbench::Shape;

lv::PlainCall wholeAnimation(int32_t frames) { return lv::PlainCall(0, frames - 1, lv::kSwap); }

// Each frame changes whole (on frames 1 .. n - 1 its picture moves); the swap buffer reaches it where the frame
// has moved off (the slide) or moved in (the push); the last frame is the swap buffer whole.
template <class Shown>
double overlayMin(const Shape& s, Shown shown) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) planes += lvbench::frameMin(1, j < span ? shown(j, span) : 1.0);
    return planes;
}

// SlideOverlay: the frame moved left by the offset; the swap buffer shows in the columns it has left.
double slideMin(const Shape& s) {
    return overlayMin(s, [&s](int32_t j, int32_t span) {
        const int32_t o = lv::overlay::offset(lv::overlay::Travel::Rising, j, span, s.W());
        return static_cast<double>(o) / s.width;
    });
}

// PushOverlay code 1, the swap buffer first: the frame moved right by the offset, the swap buffer's right-hand
// part in the columns left of it.
double pushMin(const Shape& s) { return slideMin(s); }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"SlideOut2LeftTo", [](int32_t n) { lv::SlideOut2LeftTo(wholeAnimation(n)); }, slideMin},
    {"Push2RightTo", [](int32_t n) { lv::Push2RightTo(wholeAnimation(n)); }, pushMin},
});

}  // namespace

BENCHMARK_MAIN();
