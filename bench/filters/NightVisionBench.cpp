// Night vision over a range of frames, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h).
#include "filters/NightVision.h"
#include "support/FrameHost.h"

namespace {

using lvbench::Shape;

void nightVision(int32_t frames) {
    lv::NightvisionMod::Filter_Frame_Range(lv::RunSnapshot::forRange(0, frames - 1));
}

// Every frame changes whole.
double nightVisionMin(const Shape& s) { return lvbench::frameMin(1, 0) * s.frames; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"NightVisionRange", nightVision, nightVisionMin},
});

}  // namespace

BENCHMARK_MAIN();
