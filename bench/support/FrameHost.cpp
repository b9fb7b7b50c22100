#include "support/FrameHost.h"

#include "core/Allocator.h"
#include "host/HostObject.h"
#include "lumvane/Tuning.h"
#include "quorvelle/ScriptedUi.h"
#include "support/Timing.h"

#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <vector>

namespace lvbench {

namespace {

struct Host {
    Host() : host(ui, dir.path(), dir.path()) {
        lv::keepPlanesInHeap();  // as the program does
        quorvelle::Quorvelle::setRunning(&host);
    }
    QTemporaryDir dir;
    quorvelle::ScriptedUi ui;
    quorvelle::Quorvelle host;
    int32_t width = 0, height = 0, frames = 0;
    lv::PlaneBytes copies;  // where the memcpy floor puts the frames' bytes, in the planes' own kind of memory
};

Host& theHost() {
    static Host h;
    return h;
}

size_t planeBytes(const Shape& s) { return static_cast<size_t>(s.width) * static_cast<size_t>(s.height); }

// Every frame read and written back as the run engine does it.
void hostFloor(const Shape& s) {
    lv::HostObject h;
    for (int32_t i = 0; i < s.frames; ++i) {
        h.Quo_GotoFrame(i);
        h.setBuffer(h.getBuffer());
    }
}

// The frames' bytes copied out of the host's own frames.
void memcpyFloor(const Shape& s) {
    Host& h = theHost();
    const size_t n = planeBytes(s);
    uint8_t* to = h.copies.data();
    for (int32_t i = 0; i < s.frames; ++i) {
        const lv::RgbPlanes& f = h.host.model().frameRef(i);
        for (int c = 0; c < 3; ++c, to += n) std::memcpy(to, f[c].data(), n);
    }
    benchmark::DoNotOptimize(h.copies.data());
    benchmark::ClobberMemory();
}

// Every byte of the host's frames read and written back in place: the add of a zero the compiler cannot see, in
// the widest vectors the processor has, so that the loop is bound by memory alone.
__attribute__((target("avx2"))) void addInPlaceAvx2(uint8_t* p, size_t n, uint8_t k) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(p[i] + k);
}
void addInPlace(uint8_t* p, size_t n, uint8_t k) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(p[i] + k);
}
void inPlaceFloor(const Shape& s) {
    Host& h = theHost();
    static const bool avx2 = __builtin_cpu_supports("avx2");
    uint8_t zero = 0;
    benchmark::DoNotOptimize(zero);
    const size_t n = planeBytes(s);
    for (int32_t i = 0; i < s.frames; ++i) {
        const lv::RgbPlanes& f = h.host.model().frameRef(i);
        for (int c = 0; c < 3; ++c) {
            auto* p = const_cast<uint8_t*>(f[c].data());  // its bytes stay as they are
            avx2 ? addInPlaceAvx2(p, n, zero) : addInPlace(p, n, zero);
        }
    }
    benchmark::ClobberMemory();
}

// One row: the run (or, with no run, the host floor itself) timed in each iteration beside the two floors.
void measure(benchmark::State& state, const Shape& s, const WholeRun* r) {
    frameHost(s);
    LumvaneUseThreads(s.threads, 0);
    auto work = [&] { r ? r->run(s.frames) : hostFloor(s); };
    work();  // the kernels' threads, the heap and the pages settle before the first timed run
    double run = 0, wall = 0, floor = 0, copy = 0, inPlace = 0;
    const bool oneThread = s.threads == 1;
    for (auto _ : state) {
        const double w0 = clockSeconds(false);
        const double t = secondsOf(oneThread, work);
        wall += clockSeconds(false) - w0;
        state.SetIterationTime(t);
        run += t;
        if (r) floor += secondsOf(oneThread, [&] { hostFloor(s); });
        copy += secondsOf(oneThread, [&] { memcpyFloor(s); });
        if (r) inPlace += secondsOf(oneThread, [&] { inPlaceFloor(s); });
    }
    const double traffic = r ? r->traffic(s) : kPictureCopy * s.frames;  // the floor's is the memcpy's
    const double bound = copy * traffic / (kPictureCopy * s.frames);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms_frame"] = run / iterations / s.frames * 1e3;
    state.counters["ms_wall"] = wall / iterations / s.frames * 1e3;
    if (r) {
        state.counters["x_floor"] = run / floor;
        state.counters["x_min"] = run / bound;
        state.counters["x_inplace"] = run / (inPlace * traffic / (kPictureCopy * s.frames));
        if (r->lines) state.counters["ns_line"] = run / iterations / r->lines(s) * 1e9;
    } else {
        state.counters["x_memcpy"] = run / copy;
    }
    state.SetBytesProcessed(static_cast<int64_t>(iterations * traffic * static_cast<double>(planeBytes(s))));
}

void registerRow(const std::string& name, const Shape& s, const WholeRun* r) {
    benchmark::RegisterBenchmark(name.c_str(), [s, r](benchmark::State& st) { measure(st, s, r); })
        ->Args({s.width, s.height, s.frames, s.threads})
        ->ArgNames({"w", "h", "frames", "threads"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all{
        {640, 480, 25, 1},    {640, 480, 100, 1},  {640, 480, 200, 1},   {1920, 1080, 25, 1},  {1920, 1080, 50, 1},
        {1920, 1080, 100, 1}, {1920, 1080, 100, 0}, {1920, 1080, 200, 1}, {3840, 2160, 50, 1}, {3840, 2160, 50, 0},
    };
    return all;
}

quorvelle::Quorvelle& frameHost(const Shape& s) {
    Host& h = theHost();
    if (h.width == s.width && h.height == s.height && h.frames == s.frames) return h.host;
    h.host.model().newBuffer(s.W(), s.H());  // the old frames go first
    h.copies.clear();
    h.copies.shrink_to_fit();
    std::vector<lv::RgbPlanes> frames;
    for (int i = 0; i < s.frames; ++i)
        frames.emplace_back(s.W(), s.H(), static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i),
                            static_cast<uint8_t>(3 * i));
    const lv::RgbPlanes picture = frames.front();
    h.host.model().load(picture, std::move(frames));
    h.host.model().setSwapPicture(lv::RgbPlanes(s.W(), s.H(), 200, 200, 200));
    h.host.model().setAlpha(lv::ColorPlane(s.W(), s.H(), 128));
    h.copies.assign(planeBytes(s) * 3 * static_cast<size_t>(s.frames), 0);
    h.width = s.width;
    h.height = s.height;
    h.frames = s.frames;
    return h.host;
}

bool registerRuns(const std::vector<WholeRun>& runs) {
    // The rows outlive main's registration: keep the runs where the lambdas can reach them.
    static std::vector<std::unique_ptr<WholeRun>> kept;
    for (const Shape& s : shapes()) {
        if (s.threads == 1) registerRow("HostFloor", s, nullptr);  // it calls no kernel
        for (const WholeRun& r : runs) {
            kept.push_back(std::make_unique<WholeRun>(r));
            registerRow(r.name, s, kept.back().get());
        }
    }
    return true;
}

}  // namespace lvbench
