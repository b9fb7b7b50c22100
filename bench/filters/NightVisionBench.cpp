// Night vision over a range of 100 frames of 1920 x 1080 through the running host, beside two floors: the
// same frames read and written back through the host with no kernel work, and a plain memcpy of their bytes.
#include "filters/NightVision.h"
#include "support/FrameHost.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_NightVisionRange_100Frames(benchmark::State& state) {
    lv::RunSnapshot settings = lv::RunSnapshot::forRange(0, kFrames - 1);
    settings.values["chkUseAlpha"] = 0;
    lvbench::timeOverFrames(state, [&] { lv::NightvisionMod::Filter_Frame_Range(settings); });
}
BENCHMARK(BM_NightVisionRange_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
