#include "support/FrameHost.h"

#include "core/Allocator.h"
#include "host/HostObject.h"
#include "quorvelle/ScriptedUi.h"

#include <QTemporaryDir>
#include <cstring>
#include <vector>

namespace lvbench {

namespace {

struct Host {
    Host() : host(ui, dir.path(), dir.path()) {
        lv::keepPlanesInHeap();  // as the program does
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

void BM_FramesReadAndWrittenThroughHost(benchmark::State& state) {
    frameHost();
    lv::HostObject h;
    for (auto _ : state) {
        for (int32_t i = 0; i < kFrames; ++i) {
            h.Quo_GotoFrame(i);
            h.setBuffer(h.getBuffer());
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_FramesMemcpy(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(kBytes), 1), to(static_cast<size_t>(kBytes));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

}  // namespace

quorvelle::Quorvelle& frameHost() {
    static Host h;
    return h.host;
}

bool registerFloors() {
    benchmark::RegisterBenchmark("BM_FramesReadAndWrittenThroughHost", BM_FramesReadAndWrittenThroughHost)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FramesMemcpy", BM_FramesMemcpy)->Unit(benchmark::kMillisecond);
    return true;
}

}  // namespace lvbench
