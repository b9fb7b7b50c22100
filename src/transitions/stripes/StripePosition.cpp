/*
 * Maps a step to the stripe kernel's position: n = 1, span = 3, travel = 640 gives 213.33, rounded
 * to 213.
 */
#include "transitions/stripes/StripePosition.h"

#include <cmath>

namespace lv::stripes {

int32_t position(int32_t n, int32_t span, int32_t travel) {
    const double share = static_cast<double>(n) / static_cast<double>(span);
    return static_cast<int32_t>(std::nearbyint(share * static_cast<double>(travel)));
}

}  // namespace lv::stripes
