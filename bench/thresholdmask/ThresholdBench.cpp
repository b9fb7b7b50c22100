// Threshold2Swap over 100 frames of 1920 x 1080 through the running host, beside the floors: the same frames
// read and written back through the host with no kernel work, and a plain memcpy of their bytes. Each frame
// also reads the alpha plane, inverts and thresholds it, and mixes the swap buffer in through it.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/thresholdmask/ThresholdMask.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_Threshold2Swap_100Frames(benchmark::State& state) {
    lv::ColorPlane alpha(lvbench::kW, lvbench::kH);
    for (int32_t y = 0; y <= lvbench::kH; ++y)
        for (int32_t x = 0; x <= lvbench::kW; ++x) alpha.at(x, y) = static_cast<uint8_t>(x + y);
    lvbench::frameHost().model().setAlpha(alpha);
    lvbench::timeOverFrames(state, [] { lv::Threshold2Swap(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_Threshold2Swap_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
