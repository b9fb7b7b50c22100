// The flicker's rows for one instruction set: compiled twice, plainly for SSE2 (every x86-64) and with LV_AVX2
// for AVX2, each into its own namespace, with the kernel library's vector types and exact roundings. The headers
// come first, outside the AVX2 region, so that only this file's own functions are built for AVX2.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "filters/FlickerRows.h"
#include "lumvane/Simd.h"

#if LV_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lv::avx2 {
using V = lvk::V256;
#else
namespace lv::sse2 {
using V = lvk::V128;
#endif

namespace {

using u8 = uint8_t;
using u16 = uint16_t;
#include "lumvane/loops/Math.h"

constexpr int32_t kStep = static_cast<int32_t>(V::kBytes);

// d[x] := vf(x), the kBytes bytes from x, or f(x), one byte, for x < n. Where d is not the source, a row's last
// bytes are the last vector of the row, written over bytes already written with the same values, rather than one
// at a time.
template <class VF, class F>
inline void eachOut(u8* d, int32_t n, bool apart, VF vf, F f) {
    int32_t x = 0;
    for (; x + kStep <= n; x += kStep) V::store(d + x, vf(x));
    if (x < n && x > 0 && apart) {
        V::store(d + n - kStep, vf(n - kStep));
        return;
    }
    for (; x < n; ++x) d[x] = f(x);
}

// (100 - w) v + w k: the numerator of flickerBlend, at most 25500, rounded by div100n16.
void rowL(u8* d, const u8* s, int32_t n, u8 k, int32_t w) {
    const auto weights = V::weights(100 - w, w);
    const T colour = V::set8(k);
    eachOut(
        d, n, d != s,
        [&](int32_t x) {
            T lo, hi;
            V::pairMul(V::load(s + x), colour, weights, lo, hi);
            return V::packu16(div100n16(lo), div100n16(hi));
        },
        [=](int32_t x) { return flickerBlend(k, w, s[x]); });
}

void weightedL(u8* d, const u8* s, const u8* weights, int32_t n, u8 k) {
    const T colour = V::set8(k), hundred = V::set8(100);
    eachOut(
        d, n, d != s,
        [&](int32_t x) {
            const T w = V::load(weights + x);
            T lo, hi;
            V::pairMulEach(V::load(s + x), colour, V::sub8(hundred, w), w, lo, hi);
            return V::packu16(div100n16(lo), div100n16(hi));
        },
        [=](int32_t x) { return flickerBlend(k, weights[x], s[x]); });
}

}  // namespace

extern const FlickerRows kFlickerRows = {rowL, weightedL};

}  // namespace lv::<path>

#if LV_AVX2
#pragma GCC pop_options
#endif
