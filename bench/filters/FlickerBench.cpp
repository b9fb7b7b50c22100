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

// Every frame read, its three planes blended in place and handed back; through the alpha plane each plane's
// blend also reads the run's weights, and the run reads the alpha plane and writes the weights once.
double flickerTraffic(const Shape& s) { return (kPictureCopy + 6.0) * s.frames; }
double flickerAlphaTraffic(const Shape& s) { return (kPictureCopy + 9.0) * s.frames + 2.0; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"Flicker", [](int32_t n) { lv::Flicker(flickerSettings(n)); }, flickerTraffic},
    {"FlickerAlpha", [](int32_t n) { lv::FlickerAlpha(flickerSettings(n)); }, flickerAlphaTraffic},
});

}  // namespace

BENCHMARK_MAIN();
