// Noise: the library's only state is its generator.
#include <atomic>
#include <chrono>

#include "lumvane/Internal.h"
#include "lumvane/Lumvane.h"

namespace lvk {

namespace {
// Started from the clock when the library is loaded; every call takes the next value, so successive calls
// (from any thread) get different noise.
std::atomic<uint64_t> g_counter{static_cast<uint64_t>(
    std::chrono::high_resolution_clock::now().time_since_epoch().count())};
}  // namespace

uint64_t noiseSeed() { return splitmix(g_counter.fetch_add(0x9e3779b97f4a7c15ULL, std::memory_order_relaxed)); }

}  // namespace lvk

using namespace lvk;

namespace {

// d := level % noise plus (100 - level) % d, noise from the stream, with the alpha byte a (if any) then
// weighting the noisy value against the original: d := (d (255 - a) + noisy a) / 255.
void noisePlane(u8* d, const u8* A, u32 L, size_t n, NoiseStream& rng) {
    constexpr size_t chunk = 4096;
    u8 buf[chunk];
    if (!A && L == 100) {
        rng.fill(d, n);
        return;
    }
    const u16 K = static_cast<u16>(100 - L), L16 = static_cast<u16>(L);
    for (size_t off = 0; off < n; off += chunk) {
        const size_t c = std::min(chunk, n - off);
        rng.fill(buf, c);
        u8* dd = d + off;
        if (!A) {
            for (size_t i = 0; i < c; ++i)
                dd[i] = static_cast<u8>(div100(static_cast<u16>(static_cast<u16>(K * dd[i]) + static_cast<u16>(L16 * buf[i]))));
        } else {
            u8 am[chunk];
            std::memcpy(am, A + off, c);
            for (size_t i = 0; i < c; ++i) {
                const u16 v = dd[i];
                const u16 t = div100(static_cast<u16>(static_cast<u16>(K * v) + static_cast<u16>(L16 * buf[i])));
                dd[i] = div255(static_cast<u16>(static_cast<u16>(v * (255 - am[i])) + static_cast<u16>(t * am[i])));
            }
        }
    }
}

}  // namespace

extern "C" {

void WhiteNoise(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u32 L = static_cast<u32>(clampi(level, 0, 100));
    NoiseStream rng(noiseSeed());
    if (L == 0) return;
    Planes p = distinct(R, G, B);
    for (int c = 0; c < p.n; ++c) noisePlane(p.d[c], nullptr, L, n, rng);
}

void WhiteNoiseAlpha(u8* R, u8* G, u8* B, const u8* A, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u32 L = static_cast<u32>(clampi(level, 0, 100));
    NoiseStream rng(noiseSeed());
    if (L == 0) return;
    Planes p = distinct(R, G, B);
    Bytes keepA;
    for (int c = 0; c + 1 < p.n; ++c)
        if (A == p.d[c]) {  // the alpha plane is written by this call: read it as it was on entry
            keepA.assign(A, A + n);
            A = keepA.data();
            break;
        }
    for (int c = 0; c < p.n; ++c) noisePlane(p.d[c], A, L, n, rng);
}

}  // extern "C"
