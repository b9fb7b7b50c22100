// An alpha wipe over 100 frames of 1920 x 1080 through the running host, beside two floors: the same frames
// read and written back through the host with no kernel work, and a plain memcpy of their bytes. The alpha
// plane is 128 everywhere, so every pixel is blended.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/alphawipes/AlphaWipes.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_AWipe2RightTo_100Frames(benchmark::State& state) {
    lvbench::frameHost().model().setAlpha(lv::ColorPlane(lvbench::kW, lvbench::kH, 128));
    lvbench::timeOverFrames(state, [] { lv::AWipe2RightTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_AWipe2RightTo_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
