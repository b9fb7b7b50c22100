// An alpha fade toward the swap buffer, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h). The host's alpha plane is 128 everywhere, so every pixel is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphafades/AlphaFades.h"

namespace {

using lvbench::Shape;

// Frame 0 comes back as it was; every later frame is mixed whole with the swap buffer through the alpha plane.
double alphaFadeMin(const Shape& s) { return lvbench::frameMin(1, 1, 1) * (s.frames - 1); }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"AFadeTo", [](int32_t n) { lv::AFadeTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, alphaFadeMin},
});

}  // namespace

BENCHMARK_MAIN();
