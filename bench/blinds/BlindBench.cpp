// Horizontal blinds and lines to the right toward the swap buffer, whole runs over the host's animation, at every
// shape of the shared measure (see support/FrameHost.h). "Swap" is fetched from the host again for every frame
// of the blinds.
#include "core/Random.h"
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/blinds/Blinds.h"
#include "transitions/common/BlindLevel.h"
#include "transitions/lines/LineMask.h"
#include "transitions/lines/Lines.h"

#include <array>

#include <algorithm>

namespace {

using lvbench::Shape;

// The share of the rows that horizontal slats show at a level, as BlindMix opens them: 12 slats of P rows, row
// y showing where (y mod P) 255 < level P.
double shownRows(const Shape& s, int32_t level) {
    const int32_t P = std::max<int32_t>(2, (s.height + 11) / 12);
    int32_t shown = 0;
    for (int32_t y = 0; y < s.height; ++y) shown += (y % P) * 255 < std::min(level, 255) * P;
    return static_cast<double>(shown) / s.height;
}

// Frames 1 .. n - 1 take the swap buffer's rows in the open share of every slat; the last frame becomes it whole.
double blindMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) {
        const double rows = j < span ? shownRows(s, lv::blinds::level(j, span)) : 1.0;
        planes += lvbench::frameMin(rows, rows);
    }
    return planes;
}

// The mask made once (its rows from a fixed start here); every frame reads it whole and changes where its value
// lies below the frame's level, which takes the swap buffer's; the last frame becomes the swap buffer whole.
double linesMin(const Shape& s) {
    lv::Random::start(1);
    const lv::ColorPlane mask = lv::lines::buildLineMask(lv::lines::LineRule::ToRight, s.W(), s.H());
    const std::array<double, 257> below = lvbench::countBelow(mask.px);
    const int32_t span = s.frames - 1;
    double planes = 1;
    for (int32_t j = 0; j <= span; ++j) {
        const double shown = j == span ? 1.0 : below[static_cast<size_t>(lv::blinds::level(j, span))] / mask.size();
        planes += lvbench::frameMin(shown, shown, j == span ? 0 : 1);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"HBlindsTo", [](int32_t n) { lv::HBlindsTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, blindMin},
    {"LinesToRightTo", [](int32_t n) { lv::LinesToRightTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, linesMin},
});

}  // namespace

BENCHMARK_MAIN();
