// A fade, a dissolve and a block-out over 100 frames of 1920 x 1080 through the running host, beside two
// floors: the same frames read and written back through the host with no work, and a memcpy of their bytes.
#include "dialog/SourceKind.h"
#include "host/HostObject.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"
#include "transitions/blockout/BlockOutProcedures.h"
#include "transitions/dissolves/DissolveProcedures.h"
#include "transitions/fades/FadeProcedures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kW = 1919, kH = 1079;  // highest indices: 1920 x 1080 pixels
constexpr int kFrames = 100;

struct Host {
    Host() : host(ui, dir.path(), dir.path()) {
        quorvelle::Quorvelle::setRunning(&host);
        std::vector<lv::RgbPlanes> frames;
        for (int i = 0; i < kFrames; ++i)
            frames.emplace_back(kW, kH, static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i));
        host.model().newBuffer(kW, kH);
        lv::RgbPlanes picture = frames.front();
        host.model().load(picture, std::move(frames));
        for (auto c : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B})
            host.model().setSwap(c, lv::ColorPlane(kW, kH, 200));
    }
    QTemporaryDir dir;
    quorvelle::ScriptedUi ui;
    quorvelle::Quorvelle host;
};

Host& host() {
    static Host h;
    return h;
}

const int64_t kBytes = int64_t{3} * (kW + 1) * (kH + 1) * kFrames;

void BM_FadeTo_100Frames(benchmark::State& state) {
    host();
    for (auto _ : state) {
        int32_t first = 0, last = kFrames - 1;
        lv::FadeTo(first, last, lv::kSwap);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FadeTo_100Frames)->Unit(benchmark::kMillisecond);

void BM_DissolveTo_100Frames(benchmark::State& state) {
    host();
    for (auto _ : state) {
        int32_t first = 0, last = kFrames - 1;
        lv::DissolveTo(first, last, lv::kSwap);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_DissolveTo_100Frames)->Unit(benchmark::kMillisecond);

void BM_BlockOut2Swap_100Frames(benchmark::State& state) {
    host();
    for (auto _ : state) lv::BlockOut2Swap(lv::RunSnapshot::forRange(0, kFrames - 1));
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_BlockOut2Swap_100Frames)->Unit(benchmark::kMillisecond);

void BM_FramesReadAndWrittenThroughHost(benchmark::State& state) {
    host();
    lv::HostObject h;
    for (auto _ : state) {
        for (int32_t i = 0; i < kFrames; ++i) {
            h.Quo_GotoFrame(i);
            lv::RgbPlanes p = h.getBuffer();
            h.setBuffer(p);
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FramesReadAndWrittenThroughHost)->Unit(benchmark::kMillisecond);

void BM_FramesMemcpy(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(kBytes), 1), to(static_cast<size_t>(kBytes));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_FramesMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
