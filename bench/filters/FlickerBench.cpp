// The flicker over a range of frames, plain and through the alpha plane, whole runs over the host's animation
// at every shape of the shared measure (see support/FrameHost.h).
#include "filters/Flicker.h"
#include "support/FrameHost.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

lv::RunSnapshot flickerSettings(int32_t frames) {
    lv::RunSnapshot s = lv::RunSnapshot::forRange(0, frames - 1);
    s.values["Slider1"] = 50;
    return s;
}

// Every frame's three planes read and blended into the planes the host handed back for the last frame (the
// first frame's copied once to have them); through the alpha plane each row of the run's weights is read too,
// once for the three planes, and the run reads the alpha plane and writes the weights once.
double flickerTraffic(const Shape& s) { return 6.0 * s.frames + kPictureCopy; }
double flickerAlphaTraffic(const Shape& s) { return 7.0 * s.frames + kPictureCopy + 2.0; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Flicker", [](int32_t n) { lv::Flicker(flickerSettings(n)); }, flickerTraffic},
    {"FlickerAlpha", [](int32_t n) { lv::FlickerAlpha(flickerSettings(n)); }, flickerAlphaTraffic},
});

}  // namespace

BENCHMARK_MAIN();
