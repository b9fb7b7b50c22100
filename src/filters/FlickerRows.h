#pragma once
// The flicker's blend, and the same over rows built once per instruction set from one body
// (loops/FlickerRows.cpp): SSE2, which every x86-64 has, and AVX2 where the CPU reports it. Every set gives the
// bytes flickerBlend gives.
#include <cstdint>
#include <vector>

namespace lv {

// (k w + (100 - w) v) / 100 rounded, a half to the even neighbour; exact in integers (the numerator is at
// most 25500).
inline uint8_t flickerBlend(uint8_t k, int32_t w, uint8_t v) {
    const int32_t n = k * w + (100 - w) * v;
    const int32_t q = n / 100, r = n - q * 100;
    return static_cast<uint8_t>(q + (r > 50 || (r == 50 && (q & 1))));
}

struct FlickerRows {
    // d[i] := flickerBlend(k, w, s[i]) for i < n, w 0..100; d may be s
    void (*row)(uint8_t* d, const uint8_t* s, int32_t n, uint8_t k, int32_t w);
    // d[i] := flickerBlend(k, weights[i], s[i]) for i < n, each weight 0..100; d may be s
    void (*weighted)(uint8_t* d, const uint8_t* s, const uint8_t* weights, int32_t n, uint8_t k);
};

// Every set this CPU can run, SSE2 first, chosen once from the CPU's own report; the last, the widest, is the
// one the flicker uses.
const std::vector<const FlickerRows*>& flickerRowSets();
inline const FlickerRows& flickerRows() { return *flickerRowSets().back(); }

namespace sse2 {
extern const FlickerRows kFlickerRows;
}
namespace avx2 {
extern const FlickerRows kFlickerRows;
}

}  // namespace lv
