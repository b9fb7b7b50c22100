/*
 * Computes dissolve threshold levels and builds the two kinds of random mask those levels are
 * compared against.
 */
#include "transitions/dissolves/DissolveLevels.h"

#include "core/Random.h"
#include "core/VbText.h"
#include "kernels/Kernels.h"

namespace lv::dissolves {

int32_t level(int32_t steps, int32_t span) {
    // The scale is 256 rather than 255, so the last step reaches 256 and lies above every mask
    // value 0..255. For example, 3 steps of 4 gives 192.
    return roundEvenInt(static_cast<double>(steps) / static_cast<double>(span) * 256.0);
}

ColorPlane noiseMask(int32_t W, int32_t H) {
    // Seeding from the clock makes each run's mask different.
    Random::startFromClock();
    ColorPlane m(W, H);
    kern::WhiteNoise(m.data(), m.data(), m.data(), 100, W, H);
    return m;
}

ColorPlane drawnMask(int32_t W, int32_t H) {
    ColorPlane m(W, H);
    for (int32_t x = 0; x <= W; ++x)
        for (int32_t y = 0; y <= H; ++y) m.at(x, y) = static_cast<uint8_t>(roundEvenInt(Random::next() * 255.0));
    return m;
}

}  // namespace lv::dissolves
