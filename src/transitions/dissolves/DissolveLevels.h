#pragma once
// The dissolves' thresholds and their masks. A frame mixed at level t takes the
// source wherever the mask is below t: 0 changes nothing, 256 changes every pixel.
#include "planes/ColorPlane.h"

#include <cstdint>

namespace lv::dissolves {

// nearest(steps / span * 256), dividing first.
int32_t level(int32_t steps, int32_t span);

// DissolveTo: (i - first) steps of last - first; DissolveFrom: (last - i) steps.
inline int32_t toLevel(int32_t i, int32_t first, int32_t last) { return level(i - first, last - first); }
inline int32_t fromLevel(int32_t i, int32_t first, int32_t last) { return level(last - i, last - first); }

// Dissolve2Stored mixes first..T-1; DissolveFromStored mixes N..F-1 and falls from 256 to 0 over last steps.
inline int32_t toStoredLevel(int32_t i, int32_t first, int32_t T) { return level(i - first, T - 1 - first); }
inline int32_t fromStoredLevel(int32_t i, int32_t F, int32_t last) { return level(F - 1 - i, last); }

// The other dissolves' mask: the generator started from the clock, then the kernel's uniform noise.
ColorPlane noiseMask(int32_t W, int32_t H);

// DissolveFrom's mask, 0..W by 0..H: nearest(u * 255) from the shared generator, x in the outer loop.
ColorPlane drawnMask(int32_t W, int32_t H);

}  // namespace lv::dissolves
