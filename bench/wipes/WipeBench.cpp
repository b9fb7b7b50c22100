// A wipe toward the swap buffer, a whole run over the host's animation, at every shape of the shared measure
// (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "wipes/BoxShare.h"
#include "transitions/wipes/Wipes.h"

namespace {

using lvbench::Shape;

// Frames 1 .. n - 1 change in their box (columns 0 to the edge), which takes the swap buffer's.
double wipeMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) {
        const double box = lvbench::boxShare(lv::wipes::Side::Right, lv::Direction::To, s, j, span);
        planes += lvbench::frameMin(box, box);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Wipe2RightTo", [](int32_t n) { lv::Wipe2RightTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, wipeMin},
});

}  // namespace

BENCHMARK_MAIN();
