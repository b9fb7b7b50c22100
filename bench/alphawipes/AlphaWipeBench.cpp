// An alpha wipe toward the swap buffer, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h). The host's alpha plane is 128 everywhere, so every pixel is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphawipes/AlphaWipes.h"
#include "wipes/BoxShare.h"

namespace {

using lvbench::Shape;

// Every frame changes in its box, where the swap buffer is mixed in through the alpha plane.
double alphaWipeMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 0; j <= span; ++j) {
        const double box = lvbench::boxShare(lv::wipes::Side::Right, lv::Direction::To, s, j, span);
        planes += lvbench::frameMin(box, box, box);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"AWipe2RightTo", [](int32_t n) { lv::AWipe2RightTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     alphaWipeMin},
});

}  // namespace

BENCHMARK_MAIN();
