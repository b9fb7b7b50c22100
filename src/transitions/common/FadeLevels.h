#pragma once
// The fades' percentages per frame. keep is the share of the frame in hand that stays (100 leaves it
// unchanged), effect the strength of an effect source (0 leaves the frame unchanged).
#include <cstdint>

namespace lv::fades {

struct Levels {
    int32_t keep;
    int32_t effect;
};

// FadeTo, frame i of first..last: keep falls from 100 to 0; effect is its complement.
Levels toLevels(int32_t i, int32_t first, int32_t last);

// FadeFrom: keep rises from 0 to 100; keep and effect are rounded each on its own from the exact share
// (span 8, frame 1: 12.5 and 87.5 give keep 12 and effect 88).
Levels fromLevels(int32_t i, int32_t first, int32_t last);

// Fade2Stored, step k of M (frame first + k - 1): keep falls from 100 - 100 / M to 0.
int32_t toStoredKeep(int32_t k, int32_t M);

// FadeFromStored, step k of M (the animation's old frame k - 1): keep rises to 100.
int32_t fromStoredKeep(int32_t k, int32_t M);

}  // namespace lv::fades
