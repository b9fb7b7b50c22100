// The flicker over a range of frames, plain and through the alpha plane, whole runs over the host's animation
// at every shape of the shared measure (see support/FrameHost.h).
#include "filters/Flicker.h"
#include "support/FrameHost.h"

namespace {

using lvbench::Shape;

lv::RunSnapshot range(int32_t frames) { return lv::RunSnapshot::forRange(0, frames - 1); }
const lv::StrengthSettings kHalf{.strength = 50};

// Every frame changes whole, blended with a colour; through the alpha plane, which every frame reads.
double flickerMin(const Shape& s) { return lvbench::frameMin(1, 0) * s.frames; }
double flickerAlphaMin(const Shape& s) { return lvbench::frameMin(1, 0, 1) * s.frames; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Flicker", [](int32_t n) { lv::Flicker(range(n), kHalf); }, flickerMin},
    {"FlickerAlpha", [](int32_t n) { lv::FlickerAlpha(range(n), kHalf); }, flickerAlphaMin},
});

}  // namespace

BENCHMARK_MAIN();
