// An alpha fade toward the swap buffer, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h). The host's alpha plane is 128 everywhere, so every pixel is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphafades/AlphaFades.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The swap buffer and the alpha plane copied once; every frame read, copied as it was and handed back;
// MixBuffers (reads 6 planes, writes 3) on every frame but the first, AlphaMix (reads 7, writes 3) on all.
double alphaFadeTraffic(const Shape& s) {
    return kPictureCopy + 2 + (2 * kPictureCopy + 10.0) * s.frames + 9.0 * (s.frames - 1);
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"AFadeTo", [](int32_t n) { lv::AFadeTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, alphaFadeTraffic},
});

}  // namespace

BENCHMARK_MAIN();
