// Night vision over a range of frames, a whole run over the host's animation, at every shape of the shared
// measure (see support/FrameHost.h).
#include "filters/NightVision.h"
#include "support/FrameHost.h"

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

void nightVision(int32_t frames) {
    lv::RunSnapshot settings = lv::RunSnapshot::forRange(0, frames - 1);
    settings.values["chkUseAlpha"] = 0;
    lv::NightvisionMod::Filter_Frame_Range(settings);
}

// Every frame read, filtered in place (NightVision reads and writes 3 planes) and handed back.
double nightVisionTraffic(const Shape& s) { return (kPictureCopy + 6.0) * s.frames; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"NightVisionRange", nightVision, nightVisionTraffic},
});

}  // namespace

BENCHMARK_MAIN();
