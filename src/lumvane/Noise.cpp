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
    const __m128i k2 = _mm_set1_epi16(static_cast<short>(2 * K)), l2 = _mm_set1_epi16(static_cast<short>(2 * L));
    const __m128i hundred = _mm_set1_epi16(100), zero = _mm_setzero_si128();
    // the noisy value of 8 samples in 16-bit lanes: div100y(2 K v + 2 L noise + 100)
    auto noisy8 = [&](__m128i v, __m128i nz) {
        return div100y8(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(v, k2), _mm_mullo_epi16(nz, l2)), hundred));
    };
    for (size_t off = 0; off < n; off += chunk) {
        const size_t c = std::min(chunk, n - off);
        rng.fill(buf, c);
        u8* dd = d + off;
        size_t i = 0;
        if (!A) {
            for (; i + 16 <= c; i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dd + i));
                const __m128i nz = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + i));
                const __m128i lo = noisy8(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(nz, zero));
                const __m128i hi = noisy8(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(nz, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dd + i), _mm_packus_epi16(lo, hi));
            }
            for (; i < c; ++i)
                dd[i] = div100y(
                    static_cast<u16>(static_cast<u16>(2 * K * dd[i]) + static_cast<u16>(2 * L16 * buf[i]) + 100));
        } else {
            const u8* am = A + off;
            const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
            const __m128i c257 = _mm_set1_epi16(257);
            // v (255 - a) + t a = 255 v + (t - v) a, exact modulo 2^16 (the sum is at most 65025)
            auto alpha8 = [&](__m128i v, __m128i t, __m128i a) {
                const __m128i x = _mm_add_epi16(_mm_mullo_epi16(v, c255), _mm_mullo_epi16(_mm_sub_epi16(t, v), a));
                return _mm_mulhi_epu16(_mm_add_epi16(x, c128), c257);
            };
            for (; i + 16 <= c; i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dd + i));
                const __m128i nz = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + i));
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(am + i));
                const __m128i vl = _mm_unpacklo_epi8(v, zero), vh = _mm_unpackhi_epi8(v, zero);
                const __m128i lo = alpha8(vl, noisy8(vl, _mm_unpacklo_epi8(nz, zero)), _mm_unpacklo_epi8(a, zero));
                const __m128i hi = alpha8(vh, noisy8(vh, _mm_unpackhi_epi8(nz, zero)), _mm_unpackhi_epi8(a, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dd + i), _mm_packus_epi16(lo, hi));
            }
            for (; i < c; ++i) {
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
