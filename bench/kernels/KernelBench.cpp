// Every procedure of the kernel library on 1920 x 1080 pictures (W = 1919, H = 1079, the highest indices:
// planes of 1920 x 1080 = 2,073,600 bytes), single-threaded, beside memcpy of the same bytes: each plane the
// procedure reads or writes is counted once, and the baseline copies that many bytes. At the end a table gives
// each procedure's time as a multiple of its baseline (x memcpy) and in ns per pixel.
// With --benchmark_repetitions the table takes the fastest repetition of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lumvane/Lumvane.h"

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

struct Case {
    std::string name;
    double planes;  // planes touched (read or written), each counted once
    bool neighbourhood;
    std::function<void()> run;
};

std::vector<Case> cases() {
    auto* a = &A();
    auto* b = &Bt();
    auto* c = &Ct();
    uint8_t* m = Mask().data();
    uint8_t* m2 = Mask2().data();
    // smaller pictures for the resizes
    static Triple small(3);  // used as 1280 x 720 (its first bytes)
    return {
        {"AddBuffers", 6, false, [=] { AddBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"DarkenBuffers", 6, false, [=] { DarkenBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"DiffBuffers", 6, false, [=] { DiffBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"FiftyMixBuffers", 6, false, [=] { FiftyMixBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"LightenBuffers", 6, false, [=] { LightenBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"MultiplyBuffers", 6, false, [=] { MultiplyBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H); }},
        {"AlphaMix", 7, false, [=] { AlphaMix(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), m, W, H); }},
        {"AlphaMixThresh", 7, false, [=] { AlphaMixThresh(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), m, 128, W, H); }},
        {"BoxMix(whole)", 6, false, [=] { BoxMix(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H, 0, 0, W, H); }},
        {"MixBuffers", 6, false, [=] { MixBuffers(a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), 37, W, H); }},
        {"MixBufferColor", 3, false, [=] { MixBufferColor(a->r(), a->g(), a->b(), 10, 200, 90, 63, W, H); }},
        {"MixBufferNegative", 3, false, [=] { MixBufferNegative(a->r(), a->g(), a->b(), 41, W, H); }},
        {"MixBufferChannels", 3, false, [=] { MixBufferChannels(a->r(), a->g(), a->b(), 30, 1, W, H); }},
        {"IncreaseBrightness", 3, false, [=] { IncreaseBrightness(a->r(), a->g(), a->b(), 21, W, H); }},
        {"IncreaseDarkness", 3, false, [=] { IncreaseDarkness(a->r(), a->g(), a->b(), 21, W, H); }},
        {"FillBufferColor", 3, false, [=] { FillBufferColor(c->r(), c->g(), c->b(), 1, 2, 3, W, H); }},
        {"GreyScale", 3, false, [=] { GreyScale(c->r(), c->g(), c->b(), W, H); }},
        {"Negative", 3, false, [=] { Negative(a->r(), a->g(), a->b(), W, H); }},
        {"ResizeBuffer(same)", 6, false, [=] { ResizeBuffer(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, W, H); }},
        {"ResizeBuffer(1280x720 up)", 3 + 3 * (1280.0 * 720 / N), true,
         [=] { ResizeBuffer(c->r(), c->g(), c->b(), small.r(), small.g(), small.b(), W, H, 1279, 719); }},
        {"ResizeBuffer(960x540 down)", 3 + 3 * 0.25, true,
         [=] { ResizeBuffer(small.r(), small.g(), small.b(), b->r(), b->g(), b->b(), 959, 539, W, H); }},
        {"ResizeBuffer(201x201 preview)", 3, true,
         [=] { ResizeBuffer(small.r(), small.g(), small.b(), b->r(), b->g(), b->b(), 200, 200, W, H); }},
        {"Threshold", 1, false, [=] { Threshold(m2, 100, W, H); }},
        {"WhiteNoise(50)", 3, false, [=] { WhiteNoise(c->r(), c->g(), c->b(), 50, W, H); }},
        {"WhiteNoise(100)", 3, false, [=] { WhiteNoise(c->r(), c->g(), c->b(), 100, W, H); }},
        {"WhiteNoiseAlpha", 4, false, [=] { WhiteNoiseAlpha(c->r(), c->g(), c->b(), m, 50, W, H); }},
        {"BoxBlur", 6, true, [=] { BoxBlur(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H); }},
        {"BoxBlur(in place)", 3, true, [=] { BoxBlur(c->r(), c->g(), c->b(), c->r(), c->g(), c->b(), W, H); }},
        {"TriBlur", 3, true, [=] { TriBlur(c->r(), c->g(), c->b(), W, H); }},
        {"ChalkFilter", 3, false, [=] { ChalkFilter(c->r(), c->g(), c->b(), W, H, 50); }},
        {"GreyOut", 3, false, [=] { GreyOut(a->r(), a->g(), a->b(), 50, 1, 20, W, H); }},
        {"GreyThreshold", 6, false, [=] { GreyThreshold(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), 100, W, H); }},
        {"NightVision", 3, false, [=] { NightVision(c->r(), c->g(), c->b(), W, H); }},
        {"Posterize", 3, false, [=] { Posterize(a->r(), a->g(), a->b(), 200, W, H); }},
        {"SketchHard", 6, false, [=] { SketchHard(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 200); }},
        {"ToonFilter", 6, false, [=] { ToonFilter(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H); }},
        {"ToonFilter2", 6, false, [=] { ToonFilter2(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H); }},
        {"ASlideOverlay", 8, false,
         [=] { ASlideOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), m2, m, W, H, 700, 2); }},
        {"BlindMix(h)", 6, false, [=] { BlindMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 128, 1); }},
        {"BlindMix(v)", 6, false, [=] { BlindMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 128, 2); }},
        {"DoorMix", 6, false, [=] { DoorMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 960, 1); }},
        {"PushOverlay(1)", 6, false, [=] { PushOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 700, 1); }},
        {"PushOverlay(3)", 6, false, [=] { PushOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 400, 3); }},
        {"SlideOverlay", 6, false, [=] { SlideOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 700, 1); }},
        {"StripeMix(1)", 6, false, [=] { StripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 900, 1); }},
        {"StripeMix(2)", 6, false, [=] { StripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 500, 2); }},
        {"PushStripeMix(1)", 6, false, [=] { PushStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 900, 1); }},
        {"PushStripeMix(2)", 6, false, [=] { PushStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 500, 2); }},
        {"SlideStripeMix(1)", 6, false, [=] { SlideStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 900, 1); }},
        {"SlideStripeMix(2)", 6, false, [=] { SlideStripeMix(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, 20, 500, 2); }},
        {"SqueezeOverlay", 9, true,
         [=] { SqueezeOverlay(c->r(), c->g(), c->b(), a->r(), a->g(), a->b(), b->r(), b->g(), b->b(), W, H, 700, H, 0, 0, 1); }},
        {"StretchOverlay(5)", 6, true,
         [=] { StretchOverlay(c->r(), c->g(), c->b(), b->r(), b->g(), b->b(), W, H, W - 300, H, 300, 0, 5); }},
    };
}

// memcpy of `planes` planes' worth of bytes (each read once and written once).
void copyPlanes(double planes) {
    static std::vector<uint8_t> src(10 * N, 7), dst(10 * N);
    const size_t bytes = static_cast<size_t>(planes * static_cast<double>(N));
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                // the fastest repetition: on a shared machine the slower ones measure the other load
                const auto [it, fresh] = times.emplace(r.benchmark_name(), r.GetAdjustedRealTime());
                if (!fresh) it->second = std::min(it->second, r.GetAdjustedRealTime());
            }
    }
    std::map<std::string, double> times;  // in the reporter's time unit (ns by default)
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Case> all = cases();
    for (const Case& c : all) {
        benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& st) {
            for (auto _ : st) {
                c.run();
                benchmark::ClobberMemory();
            }
            st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * c.planes * static_cast<double>(N)));
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("memcpy/" + c.name).c_str(), [&c](benchmark::State& st) {
            for (auto _ : st) copyPlanes(c.planes);
            st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * c.planes * static_cast<double>(N)));
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-32s %10s %10s %10s %9s\n", "procedure", "time us", "memcpy us", "x memcpy", "ns/pixel");
    for (const Case& c : all) {
        const auto t = reporter.times.find(c.name), m = reporter.times.find("memcpy/" + c.name);
        if (t == reporter.times.end() || m == reporter.times.end()) continue;
        std::printf("%-32s %10.1f %10.1f %10.2f %9.2f%s\n", c.name.c_str(), t->second, m->second,
                    t->second / m->second, t->second * 1000.0 / static_cast<double>(N),
                    c.neighbourhood ? "  (neighbourhood)" : "");
    }
    benchmark::Shutdown();
    return 0;
}
