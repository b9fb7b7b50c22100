// A wipe toward the swap buffer, a whole run over the host's animation, at every shape of the shared measure
// (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "wipes/BoxShare.h"
#include "transitions/wipes/Wipes.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied once; frame 1 read and handed back, frames 2 .. n - 1 taken from the host without a
// copy; into each, BoxMix copies the source's box (columns 0 to the edge).
double wipeTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double boxes = 0;
    for (int32_t j = 1; j <= span; ++j) boxes += lvbench::boxShare(lv::wipes::Side::Right, lv::Direction::To, s, j, span);
    return 2 * kPictureCopy + kPictureCopy * boxes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Wipe2RightTo", [](int32_t n) { lv::Wipe2RightTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, wipeTraffic},
});

}  // namespace

BENCHMARK_MAIN();
