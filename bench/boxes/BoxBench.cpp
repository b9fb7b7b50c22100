// A closing box toward the swap buffer, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h). BoxCloseTo with "Swap" is the heaviest box run: it fetches the swap
// buffer again for every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/boxes/Boxes.h"
#include "transitions/boxes/CentredBox.h"

#include <algorithm>

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied at the start and again for every frame; every frame read, its box copied into the
// source (BoxMix), and the source handed back.
double boxCloseTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = kPictureCopy;
    for (int32_t j = 0; j <= span; ++j) {
        const lv::centred::Boxes b =
            lv::centred::boxes(lv::centred::Shape::Box, j, span, s.W(), s.H(), lv::centred::Rounding::Inset16);
        double share = 0;
        for (int k = 0; k < b.count; ++k)
            share += std::max(0, b.box[k].x2 - b.box[k].x1 + 1) * std::max(0, b.box[k].y2 - b.box[k].y1 + 1) /
                     (static_cast<double>(s.width) * s.height);
        planes += 2 * kPictureCopy + kPictureCopy * share;
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"BoxCloseTo", [](int32_t n) { lv::BoxCloseTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, boxCloseTraffic},
});

}  // namespace

BENCHMARK_MAIN();
