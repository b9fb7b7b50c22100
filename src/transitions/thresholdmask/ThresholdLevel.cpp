/*
 * Maps step j of n to a 0 to 255 threshold: j = 1, n = 2 gives 127.5, rounded to 128.
 */
#include "transitions/thresholdmask/ThresholdLevel.h"

#include "core/VbText.h"

namespace lv::thresholdmask {

int32_t level(int32_t j, int32_t n) {
    if (j == 0) return 0;
    return roundEvenInt(static_cast<double>(j) / static_cast<double>(n) * 255.0);
}

}  // namespace lv::thresholdmask
