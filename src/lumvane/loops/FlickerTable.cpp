// The flicker's row loops of one instruction set: compiled twice, plainly for SSE2 (every x86-64) and with LV_AVX2
// for AVX2, each into its own namespace, as Table.cpp is. The headers come first, outside the AVX2 region, so that
// only this file's own functions are built for AVX2.
#include <immintrin.h>

#include "lumvane/FlickerLoops.h"
#include "lumvane/Internal.h"
#include "lumvane/Simd.h"

#include "lumvane/loops/PathBegin.h"

namespace {
#include "lumvane/loops/Math.h"

constexpr int32_t kStep = static_cast<int32_t>(V::kBytes);

// d[x] := vf(x), the kBytes bytes from x, or f(x), one byte, for x < n, asking memory for the rows ahead
// (ask(x) asks for what vf reads from x on, kAhead bytes later). A row's last bytes are the last vector of the
// row, worked out before any byte of the row is written and written last, over bytes already written with the
// same values, rather than one at a time.
template <class Ask, class VF, class F>
inline void eachOut(u8* d, int32_t n, Ask ask, VF vf, F f) {
    if (n < kStep) {
        for (int32_t x = 0; x < n; ++x) d[x] = f(x);
        return;
    }
    const T last = vf(n - kStep);
    for (int32_t x = 0; x + kStep <= n; x += kStep) {
        if (x % 64 == 0) ask(x);
        V::store(d + x, vf(x));
    }
    V::store(d + n - kStep, last);
}

// (100 - w) v + w k: the numerator of flickerBlend, at most 25500, rounded by div100n16.
void rowL(u8* d, int32_t n, u8 k, int32_t w) {
    const auto weights = V::weights(100 - w, w);
    const T colour = V::set8(k);
    eachOut(
        d, n, [=](int32_t x) { askAhead(d + x, kAhead); },
        [&](int32_t x) {
            T lo, hi;
            V::pairMul(V::load(d + x), colour, weights, lo, hi);
            return V::packu16(div100n16(lo), div100n16(hi));
        },
        [=](int32_t x) { return flickerBlend(k, w, d[x]); });
}

void weightedL(u8* d, const u8* weights, int32_t n, u8 k) {
    const T colour = V::set8(k), hundred = V::set8(100);
    eachOut(
        d, n,
        [=](int32_t x) {
            askAhead(d + x, kAhead);
            askAhead(weights + x, kAhead);
        },
        [&](int32_t x) {
            const T w = V::load(weights + x);
            T lo, hi;
            V::pairMulEach(V::load(d + x), colour, V::sub8(hundred, w), w, lo, hi);
            return V::packu16(div100n16(lo), div100n16(hi));
        },
        [=](int32_t x) { return flickerBlend(k, weights[x], d[x]); });
}

}  // namespace

extern const FlickerLoops kFlickerLoops = {rowL, weightedL};

#include "lumvane/loops/PathEnd.h"
