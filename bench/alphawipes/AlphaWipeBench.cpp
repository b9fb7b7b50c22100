// An alpha wipe toward the swap buffer, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h). The host's alpha plane is 128 everywhere, so every pixel is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphawipes/AlphaWipes.h"
#include "wipes/BoxShare.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer copied and a copy of it kept; every frame read and handed back, each after the source was
// restored from the kept copy, masked (the alpha plane copied out and inverted in place, 4; AlphaMix reads 7
// planes and writes 3) and the source's box copied into the frame.
double alphaWipeTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 2 * kPictureCopy;
    for (int32_t j = 0; j <= span; ++j)
        planes += 2 * kPictureCopy + 4 + 10 +
                  kPictureCopy * lvbench::boxShare(lv::wipes::Side::Right, lv::Direction::To, s, j, span);
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"AWipe2RightTo", [](int32_t n) { lv::AWipe2RightTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); },
     alphaWipeTraffic},
});

}  // namespace

BENCHMARK_MAIN();
