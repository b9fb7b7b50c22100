// A slide and a push over 100 frames of 1920 x 1080 through the running host, beside two floors: the same
// frames read and written back through the host with no kernel work, and a plain memcpy of their bytes.
// Both run the heavier kind of their family: the source is the written picture, so it is copied afresh on
// every frame before the kernel writes into it.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/pushes/Pushes.h"
#include "transitions/slides/Slides.h"

#include <benchmark/benchmark.h>

namespace {

using lvbench::kFrames;

void BM_SlideOut2LeftTo_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::SlideOut2LeftTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_SlideOut2LeftTo_100Frames)->Unit(benchmark::kMillisecond);

void BM_Push2RightTo_100Frames(benchmark::State& state) {
    lvbench::timeOverFrames(state, [] { lv::Push2RightTo(lv::PlainCall::over(0, kFrames - 1, lv::kSwap)); });
}
BENCHMARK(BM_Push2RightTo_100Frames)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool floors = lvbench::registerFloors();

}  // namespace

BENCHMARK_MAIN();
