#pragma once
// The running host the transition benchmarks share: an animation of kFrames frames of 1920 x 1080 and a
// swap buffer, built once on first use.
#include "quorvelle/Quorvelle.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace lvbench {

constexpr int32_t kW = 1919, kH = 1079;  // highest indices: 1920 x 1080 pixels
constexpr int kFrames = 100;
constexpr int64_t kBytes = int64_t{3} * (kW + 1) * (kH + 1) * kFrames;  // the frames' bytes

quorvelle::Quorvelle& frameHost();

// Times run() over the frames of frameHost(), counting their bytes.
template <class Run>
void timeOverFrames(benchmark::State& state, Run run) {
    frameHost();
    for (auto _ : state) run();
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Registers the two floors a transition is measured against: the same frames read and written back
// through the host with no work (BM_FramesReadAndWrittenThroughHost), and a memcpy of their bytes
// (BM_FramesMemcpy). Called at namespace scope after a file's own benchmarks, so they are listed last.
bool registerFloors();

}  // namespace lvbench
