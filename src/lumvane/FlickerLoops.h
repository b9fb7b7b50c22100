// The flicker's row loops, built once per instruction set from one body (loops/FlickerTable.cpp) as the kernels'
// loops are; the flicker takes the set of the kernels' loops in use (Loops.h).
#pragma once

#include "lumvane/Internal.h"

namespace lvk {

struct FlickerLoops {
    // d[i] := flickerBlend(k, w, d[i]) for i < n, w 0..100
    void (*row)(u8* d, int32_t n, u8 k, int32_t w);
    // d[i] := flickerBlend(k, weights[i], d[i]) for i < n, each weight 0..100
    void (*weighted)(u8* d, const u8* weights, int32_t n, u8 k);
};

namespace sse2 {
extern const FlickerLoops kFlickerLoops;
}
namespace avx2 {
extern const FlickerLoops kFlickerLoops;
}

// (k w + (100 - w) v) / 100 rounded, a half to the even neighbour (the numerator is at most 25500).
inline u8 flickerBlend(u8 k, int32_t w, u8 v) { return div100(static_cast<u16>(k * w + (100 - w) * v)); }

}  // namespace lvk
