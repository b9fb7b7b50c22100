/*
 * Turns step, step count and picture size into one panel's reach.
 */
#include "transitions/doors/DoorGap.h"

#include "core/VbText.h"

namespace lv::doors {

int32_t gap(Motion m, int32_t j, int32_t n, int32_t size) {
    const int32_t num = m == Motion::Open ? n - j : j;
    // Example: Open, j 1, n 4, size 100 gives 3/4 x 100 / 2 = 37.5, which rounds to 38.
    return roundEvenInt(static_cast<double>(num) / static_cast<double>(n) * size / 2);
}

}  // namespace lv::doors
