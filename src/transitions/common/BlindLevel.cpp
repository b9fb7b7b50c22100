/*
 * Turns step j of n into a 0 to 255 share, rounding halves to even.
 */
#include "transitions/common/BlindLevel.h"

#include "core/VbText.h"

namespace lv::blinds {

int32_t level(int32_t j, int32_t n) {
    if (n == 0) return 0;
    return roundEvenInt(static_cast<double>(j) / static_cast<double>(n) * 255.0);
}

}  // namespace lv::blinds
