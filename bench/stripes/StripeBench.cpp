// A weave and a slide of stripes toward the swap buffer, each a whole run over the host's animation, at every
// shape of the shared measure (see support/FrameHost.h). The weave makes two stripe calls a frame, the heaviest
// stripe kind; the slide writes into its source, which it fetches from the host again on every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "lumvane/Lumvane.h"
#include "transitions/stripes/PushSlideStripes.h"
#include "transitions/stripes/StripePosition.h"
#include "transitions/stripes/Stripes.h"

#include <algorithm>
#include <vector>

namespace {

using lvbench::Shape;

// The share of the picture where a stripe call (or two) leaves the incoming picture: the kernels run on one plane
// of 0 for the picture written and one of 255 for the other, and the 255s counted.
template <class Calls>
double shownShare(const Shape& s, Calls calls) {
    const size_t n = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    static std::vector<uint8_t> a, b;
    a.assign(n, 0);
    b.assign(n, 255);
    calls(a.data(), b.data());
    return static_cast<double>(std::count(a.begin(), a.end(), uint8_t{255})) / static_cast<double>(n);
}

// Frames 1 .. n change where the weave's two stripe calls lay the swap buffer over them (stripes 1 pixel thick).
double weaveMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) {
        const double shown = shownShare(s, [&](uint8_t* a, const uint8_t* b) {
            StripeMix(a, a, a, b, b, b, s.W(), s.H(), 2, lv::stripes::position(j, span, s.H()), 2);
            StripeMix(a, a, a, b, b, b, s.W(), s.H(), 2, lv::stripes::position(j, span, s.W()), 1);
        });
        planes += lvbench::frameMin(shown, shown);
    }
    return planes;
}

// Every frame changes where the swap buffer's stripes have slid in over it (none on the first frame, all on the
// last).
double slideMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 0; j <= span; ++j) {
        const double shown = shownShare(s, [&](uint8_t* a, const uint8_t* b) {
            // the frame (0) is the kernel's standing picture: the 255s slid in are counted in a copy of it
            std::vector<uint8_t> in(b, b + static_cast<size_t>(s.width) * s.height);
            SlideStripeMix(in.data(), in.data(), in.data(), a, a, a, s.W(), s.H(), 2,
                           lv::stripes::position(j, span, s.W()), 1);
            std::copy(in.begin(), in.end(), a);
        });
        planes += lvbench::frameMin(shown, shown);
    }
    return planes;
}

// Frames 1 .. n change whole: the frame's stripes pushed out by the swap buffer's (the shown share of it), the
// last frame the swap buffer whole.
double pushMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) {
        const double shown = j == span ? 1.0 : shownShare(s, [&](uint8_t* a, const uint8_t* b) {
            std::vector<uint8_t> in(b, b + static_cast<size_t>(s.width) * s.height);
            PushStripeMix(in.data(), in.data(), in.data(), a, a, a, s.W(), s.H(), 2,
                          lv::stripes::position(j, span, s.W()), 1);
            std::copy(in.begin(), in.end(), a);
        });
        planes += lvbench::frameMin(1, shown);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"WeaveTo", [](int32_t n) { lv::WeaveTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, weaveMin},
    {"SlideHStripesTo", [](int32_t n) { lv::SlideHStripesTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     slideMin},
    {"PushHStripesTo", [](int32_t n) { lv::PushHStripesTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, pushMin},
});

}  // namespace

BENCHMARK_MAIN();
