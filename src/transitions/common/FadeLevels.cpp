/*
 * Turns a frame's place in a run into keep and effect percentages, each rounded with halves to
 * even.
 */
#include "transitions/common/FadeLevels.h"

#include "core/VbText.h"

namespace lv::fades {

// Every share multiplies before it divides, in double.

Levels toLevels(int32_t i, int32_t first, int32_t last) {
    const double span = last - first;
    // Effect is taken as 100 - keep, so the pair sums to 100. With span 8 and frame first + 3,
    // keep is 62.5, which rounds to 62, and effect is 38.
    const int32_t keep = roundEvenInt(100.0 * (last - i) / span);
    return {keep, 100 - keep};
}

Levels fromLevels(int32_t i, int32_t first, int32_t last) {
    const double span = last - first;
    const double f = 100.0 * (i - first) / span;
    return {roundEvenInt(f), roundEvenInt(100.0 - f)};
}

int32_t toStoredKeep(int32_t k, int32_t M) { return roundEvenInt(100.0 * (M - k) / M); }

int32_t fromStoredKeep(int32_t k, int32_t M) { return roundEvenInt(100.0 * k / M); }

}  // namespace lv::fades
