// A diamond opening over 100 frames of 1920 x 1080 through the running host, mask included, beside two
// floors: the same frames read and written back through the host with no kernel work, and a plain memcpy of
// their bytes.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/shapes/Shapes.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_DiamondOpenTo_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::DiamondOpenTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_DiamondOpenTo_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
