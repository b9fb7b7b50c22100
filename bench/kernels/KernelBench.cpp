// Every procedure of the kernel library on 1920 x 1080 pictures (W = 1919, H = 1079, the highest indices: planes
// of 1920 x 1080 = 2,073,600 bytes), each measured against memcpy by one definition: the procedure's bytes read
// and bytes written, counted per plane (a plane read and written in place counts once read and once written),
// against a memcpy that moves as much, (read + written) / 2 bytes copied, both out of the cache (the planes are
// flushed from it before each call). Every iteration times the procedure and then that memcpy (on one thread),
// so both meet the same load; the counter x_memcpy is the ratio of the two sums. Each procedure runs on each
// instruction set the CPU has (path:1 SSE2, path:2 AVX2, path:3 AVX-512) on one thread, and on the widest with
// all cores (threads:0). With --benchmark_repetitions the table at the end gives the medians.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lumvane/Lumvane.h"
#include "lumvane/Tuning.h"
#include "support/Timing.h"

namespace {

constexpr int32_t W = 1919, H = 1079;
constexpr size_t N = static_cast<size_t>(W + 1) * (H + 1);

struct Triple {
    std::vector<uint8_t> R, G, B;
    explicit Triple(int salt) : R(N), G(N), B(N) {
        for (size_t i = 0; i < N; ++i) {
            const size_t x = i % (W + 1), y = i / (W + 1);
            R[i] = static_cast<uint8_t>((x * 7 + y * 3 + salt) ^ (x >> 3));
            G[i] = static_cast<uint8_t>((x + y * 5 + salt * 3) ^ (y >> 2));
            B[i] = static_cast<uint8_t>((x * y + salt) >> 4);
        }
    }
    uint8_t* r() { return R.data(); }
    uint8_t* g() { return G.data(); }
    uint8_t* b() { return B.data(); }
};

Triple& A() { static Triple t(1); return t; }
Triple& Bt() { static Triple t(99); return t; }
Triple& Ct() { static Triple t(45); return t; }
std::vector<uint8_t>& Mask() {
    static std::vector<uint8_t> m = [] {
        std::vector<uint8_t> v(N);
        for (size_t i = 0; i < N; ++i) v[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
        return v;
    }();
    return m;
}
std::vector<uint8_t>& Mask2() { static std::vector<uint8_t> m(N); return m; }
Triple& Small() { static Triple t(3); return t; }  // used as 1280 x 720, 960 x 540 and 201 x 201 (its first bytes)

// Every plane of the cases taken out of the cache, so that a procedure meets its planes in memory, as a run's
// frames are, and as the memcpy it is measured against meets its own.
void evict() {
    auto out = [](const std::vector<uint8_t>& v) {
        for (size_t i = 0; i < v.size(); i += 64) _mm_clflush(v.data() + i);
    };
    for (Triple* t : {&A(), &Bt(), &Ct(), &Small()})
        for (const std::vector<uint8_t>* v : {&t->R, &t->G, &t->B}) out(*v);
    out(Mask());
    out(Mask2());
    _mm_mfence();
}

struct Case {
    std::string name;
    double read, written;  // planes of N bytes
    std::function<void()> run;
};

std::vector<Case> cases() {
    auto* a = &A();
    auto* b = &Bt();
    auto* c = &Ct();
    uint8_t* m = Mask().data();
    uint8_t* m2 = Mask2().data();
    Triple* small = &Small();
    const double p720 = 1280.0 * 720 / N, p540 = 960.0 * 540 / N, p201 = 201.0 * 201 / N;
    return {
        {"AddBuffers", 6, 3, [=] { AddBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"DarkenBuffers", 6, 3, [=] { DarkenBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"DiffBuffers", 6, 3, [=] { DiffBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"FiftyMixBuffers", 6, 3, [=] { FiftyMixBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"LightenBuffers", 6, 3, [=] { LightenBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"MultiplyBuffers", 6, 3, [=] { MultiplyBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"AlphaMix", 7, 3, [=] { AlphaMix(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), m, W, H); }},
        {"AlphaMixThresh", 7, 3,
         [=] { AlphaMixThresh(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), m, 128, W, H); }},
        {"BoxMix(whole)", 3, 3, [=] { BoxMix(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H, 0, 0, W, H); }},
        {"MixBuffers", 6, 3, [=] { MixBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), 37, W, H); }},
        {"MixBufferColor", 3, 3, [=] { MixBufferColor(a->r(), a->g(), a->b(), 10, 200, 90, 63, W, H); }},
        {"MixBufferNegative", 3, 3, [=] { MixBufferNegative(a->r(), a->g(), a->b(), 41, W, H); }},
        {"MixBufferChannels", 2, 2, [=] { MixBufferChannels(a->r(), a->g(), a->b(), 30, 1, W, H); }},
        {"IncreaseBrightness", 3, 3, [=] { IncreaseBrightness(a->r(), a->g(), a->b(), 21, W, H); }},
        {"IncreaseDarkness", 3, 3, [=] { IncreaseDarkness(a->r(), a->g(), a->b(), 21, W, H); }},
        {"FillBufferColor", 0, 3, [=] { FillBufferColor(c->r(), c->g(), c->b(), 1, 2, 3, W, H); }},
        {"GreyScale", 3, 3, [=] { GreyScale(c->r(), c->g(), c->b(), W, H); }},
        {"Negative", 3, 3, [=] { Negative(a->r(), a->g(), a->b(), W, H); }},
        {"ResizeBuffer(same)", 3, 3,
         [=] { ResizeBuffer(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, W, H); }},
        {"ResizeBuffer(1280x720 up)", 3 * p720, 3,
         [=] { ResizeBuffer(c->r(), c->g(), c->b(), small->r(), small->g(), small->b(), W, H, 1279, 719); }},
        {"ResizeBuffer(960x540 down)", 3, 3 * p540,
         [=] { ResizeBuffer(small->r(), small->g(), small->b(), b->r(), b->g(), b->b(), 959, 539, W, H); }},
        {"ResizeBuffer(201x201 preview)", 3, 3 * p201,
         [=] { ResizeBuffer(small->r(), small->g(), small->b(), b->r(), b->g(), b->b(), 200, 200, W, H); }},
        {"Threshold", 1, 1, [=] { Threshold(m2, 100, W, H); }},
        {"WhiteNoise(50)", 3, 3, [=] { WhiteNoise(c->r(), c->g(), c->b(), 50, W, H); }},
        {"WhiteNoise(100)", 0, 3, [=] { WhiteNoise(c->r(), c->g(), c->b(), 100, W, H); }},
        {"WhiteNoiseAlpha", 4, 3, [=] { WhiteNoiseAlpha(c->r(), c->g(), c->b(), m, 50, W, H); }},
        {"BoxBlur", 3, 3, [=] { BoxBlur(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H); }},
        {"BoxBlur(in place)", 3, 3, [=] { BoxBlur(c->r(), c->g(), c->b(), c->r(), c->g(), c->b(), W, H); }},
        {"TriBlur", 3, 3, [=] { TriBlur(c->r(), c->g(), c->b(), W, H); }},
        {"ChalkFilter", 3, 3, [=] { ChalkFilter(c->r(), c->g(), c->b(), W, H, 50); }},
        {"GreyOut", 3, 3, [=] { GreyOut(a->r(), a->g(), a->b(), 50, 1, 20, W, H); }},
        {"GreyThreshold", 6, 3,
         [=] { GreyThreshold(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), 100, W, H); }},
        {"NightVision", 3, 3, [=] { NightVision(c->r(), c->g(), c->b(), W, H); }},
        {"Posterize", 3, 3, [=] { Posterize(a->r(), a->g(), a->b(), 200, W, H); }},
        {"SketchHard", 6, 3,
         [=] { SketchHard(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 200); }},
        {"ToonFilter", 6, 3, [=] { ToonFilter(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H); }},
        {"ToonFilter2", 6, 3, [=] { ToonFilter2(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H); }},
        {"ASlideOverlay", 4, 4,
         [=] { ASlideOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), m2, m, W, H, 700, 2); }},
        {"BlindMix(h)", 3, 3,
         [=] { BlindMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 128, 1); }},
        {"BlindMix(v)", 6, 3,
         [=] { BlindMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 128, 2); }},
        {"DoorMix", 3, 3, [=] { DoorMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 960, 1); }},
        {"PushOverlay(1)", 6, 3,
         [=] { PushOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 700, 1); }},
        {"PushOverlay(3)", 6, 3,
         [=] { PushOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 400, 3); }},
        {"SlideOverlay", 3, 3,
         [=] { SlideOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 700, 1); }},
        {"StripeMix(1)", 3, 3,
         [=] { StripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 900, 1); }},
        {"StripeMix(2)", 6, 3,
         [=] { StripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 500, 2); }},
        {"PushStripeMix(1)", 6, 3,
         [=] { PushStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 900, 1); }},
        {"PushStripeMix(2)", 6, 3,
         [=] { PushStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 500, 2); }},
        {"SlideStripeMix(1)", 6, 3,
         [=] { SlideStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 900, 1); }},
        {"SlideStripeMix(2)", 6, 3,
         [=] { SlideStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 500, 2); }},
        {"SqueezeOverlay", 6, 3,
         [=] {
             SqueezeOverlay(c->r(), c->g(), c->b(), a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H, 700, H, 0,
                            0, 1);
         }},
        {"StretchOverlay(5)", 3, 3,
         [=] { StretchOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, W - 300, H, 300, 0, 5); }},
    };
}

// memcpy moving as many bytes as the procedure reads plus writes, out of the cache: each call copies from and to
// the next place of two pools far larger than the cache, so no byte it moves was moved by the calls just before.
double copySeconds(bool oneThread, size_t bytes) {
    constexpr size_t kPool = size_t{384} << 20, kPage = 4096;
    static std::vector<uint8_t> src(kPool, 7), dst(kPool, 0);
    static size_t at = 0;
    if (at + bytes > kPool) at = 0;
    const double t = lvbench::secondsOf(oneThread, [&] {
        std::memcpy(dst.data() + at, src.data() + at, bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    });
    at += (bytes + kPage - 1) / kPage * kPage;
    return t;
}

void measure(benchmark::State& st, const Case& c) {
    LumvaneUsePath(static_cast<int>(st.range(0)));
    LumvaneUseThreads(static_cast<int32_t>(st.range(1)), 0);
    c.run();  // the library's threads are made on first need, not in the timed loop
    const size_t copyBytes = static_cast<size_t>((c.read + c.written) / 2 * static_cast<double>(N));
    double kernel = 0, copy = 0;
    const bool oneThread = st.range(1) == 1;
    for (auto _ : st) {
        evict();
        const double k = lvbench::secondsOf(oneThread, [&] {
            c.run();
            benchmark::ClobberMemory();
        });
        st.SetIterationTime(k);
        kernel += k;
        copy += copySeconds(oneThread, copyBytes);
    }
    st.counters["x_memcpy"] = copy > 0 ? kernel / copy : 0;
    st.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(st.iterations()) * (c.read + c.written) *
                                              static_cast<double>(N)));
}

// Collects each benchmark's repetitions for the table of medians.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            auto& s = seen[r.benchmark_name()];
            s.time.push_back(r.GetAdjustedRealTime());
            const auto x = r.counters.find("x_memcpy");
            if (x != r.counters.end()) s.ratio.push_back(x->second.value);
            if (std::find(order.begin(), order.end(), r.benchmark_name()) == order.end())
                order.push_back(r.benchmark_name());
        }
    }
    void table() {
        std::printf("\n%-44s %10s %9s\n", "benchmark (medians)", "time us", "x memcpy");
        for (const std::string& name : order) {
            auto& s = seen[name];
            std::string shown = name;
            const size_t tail = shown.rfind("/manual_time");
            if (tail != std::string::npos) shown.erase(tail);
            std::printf("%-44s %10.1f %9.2f\n", shown.c_str(), median(s.time), median(s.ratio));
        }
    }

private:
    struct Samples {
        std::vector<double> time, ratio;
    };
    static double median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t h = v.size() / 2;
        return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
    }
    std::map<std::string, Samples> seen;
    std::vector<std::string> order;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Case> all = cases();
    const int widest = LumvaneWidestPath();
    for (const Case& c : all) {
        auto* b = benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& st) { measure(st, c); })
                      ->ArgNames({"path", "threads"})
                      ->UseManualTime()
                      ->Unit(benchmark::kMicrosecond);
        for (int path = 1; path <= widest; ++path) b->Args({path, 1});
        b->Args({widest, 0});
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.table();
    benchmark::Shutdown();
    return 0;
}
