// Noise: the library's only state is its generator. Each call's bytes come from one stream, in order, so a call
// stays on one thread.
#include <atomic>
#include <chrono>

#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"
#include "lumvane/Tuning.h"

namespace lvk {

namespace {
// Started from the clock when the library is loaded; every call takes the next value, so successive calls
// (from any thread) get different noise.
std::atomic<uint64_t> g_counter{static_cast<uint64_t>(
    std::chrono::high_resolution_clock::now().time_since_epoch().count())};
}  // namespace

uint64_t noiseStart() { return splitmix(g_counter.fetch_add(0x9e3779b97f4a7c15ULL, std::memory_order_relaxed)); }

}  // namespace lvk

using namespace lvk;

extern "C" {

void WhiteNoise(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u32 L = static_cast<u32>(clampi(level, 0, 100));
    NoiseStream rng(noiseStart());
    if (L == 0) return;
    Planes p = distinct(R, G, B);
    for (int c = 0; c < p.n; ++c) loops().noise(p.d[c], nullptr, L, n, rng);
}

void WhiteNoiseAlpha(u8* R, u8* G, u8* B, const u8* A, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u32 L = static_cast<u32>(clampi(level, 0, 100));
    NoiseStream rng(noiseStart());
    if (L == 0) return;
    Planes p = distinct(R, G, B);
    Bytes keepA;
    for (int c = 0; c + 1 < p.n; ++c)
        if (A == p.d[c]) {  // the alpha plane is written by this call: read it as it was on entry
            keepA.assign(A, A + n);
            A = keepA.data();
            break;
        }
    for (int c = 0; c < p.n; ++c) loops().noise(p.d[c], A, L, n, rng);
}

void LumvaneNextNoiseStart(uint64_t start) { g_counter.store(start); }

}  // extern "C"
