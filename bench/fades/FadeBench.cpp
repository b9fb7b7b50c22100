// A fade, a dissolve and a block-out over 100 frames of 1920 x 1080 through the running host, beside two
// floors: the same frames read and written back through the host with no work, and a memcpy of their bytes.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/blockout/BlockOut.h"
#include "transitions/dissolves/Dissolves.h"
#include "transitions/fades/Fades.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_FadeTo_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::FadeTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_FadeTo_100Frames)->Unit(benchmark::kMillisecond);

void BM_DissolveTo_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::DissolveTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_DissolveTo_100Frames)->Unit(benchmark::kMillisecond);

void BM_BlockOut2Swap_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::BlockOut2Swap(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_BlockOut2Swap_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
