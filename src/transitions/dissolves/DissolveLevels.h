#pragma once
// The dissolves' thresholds and their masks. A frame mixed at level t takes the
// source wherever the mask is below t: 0 changes nothing, 256 changes every pixel.
#include "planes/ColorPlane.h"

#include <cstdint>

namespace lv::dissolves {

// nearest(steps / span * 256), dividing first.
int32_t level(int32_t steps, int32_t span);

// To: (i - first) steps of last - first; From: (last - i) steps. A stored run's first..last are the frames it
// mixes, s..T-1 (To) or N..F-1 (From).
inline int32_t toLevel(int32_t i, int32_t first, int32_t last) { return level(i - first, last - first); }
inline int32_t fromLevel(int32_t i, int32_t first, int32_t last) { return level(last - i, last - first); }

// The other dissolves' mask: the generator started from the clock, then the kernel's uniform noise.
ColorPlane noiseMask(int32_t W, int32_t H);

// DissolveFrom's mask, 0..W by 0..H: nearest(u * 255) from the shared generator, x in the outer loop.
ColorPlane drawnMask(int32_t W, int32_t H);

}  // namespace lv::dissolves
