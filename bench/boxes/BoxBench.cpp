// A closing box over 100 frames of 1920 x 1080 through the running host, beside two floors: the same frames
// read and written back through the host with no kernel work, and a plain memcpy of their bytes. BoxCloseTo
// with "Swap" is the heaviest box run: it fetches the swap buffer again for every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/boxes/Boxes.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_BoxCloseTo_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::BoxCloseTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_BoxCloseTo_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
