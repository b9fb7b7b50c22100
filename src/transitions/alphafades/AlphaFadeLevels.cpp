/*
 * Turns a frame's place in first..last into the alpha fades' keep and effect percentages, dividing
 * by the span before multiplying by 100 and rounding halves to even.
 */
#include "transitions/alphafades/AlphaFadeLevels.h"

#include "core/VbText.h"

namespace lv::alphafades {

namespace {

double percent(int32_t part, int32_t whole) { return static_cast<double>(part) / whole * 100.0; }

}  // namespace

fades::Levels toLevels(int32_t i, int32_t first, int32_t last) {
    const auto keep = static_cast<int16_t>(roundEvenInt(percent(last - i, last - first)));
    // The effect is taken as 100 minus the rounded keep, so the two add up to exactly 100.
    return {keep, 100 - keep};
}

fades::Levels fromLevels(int32_t i, int32_t first, int32_t last) {
    const double x = percent(i - first, last - first);
    return {roundEvenInt(x), roundEvenInt(100.0 - x)};
}

int32_t storedShare(int32_t j, int32_t n) { return roundEvenInt(percent(j, n)); }

}  // namespace lv::alphafades
