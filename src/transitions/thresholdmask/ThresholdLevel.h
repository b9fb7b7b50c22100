#pragma once
// The moving threshold of the threshold-mask transitions: at step j of n it stands at j / n of 255, the
// quotient taken first, halves to even; step 0 is 0 and step n is 255.
#include <cstdint>

namespace lv::thresholdmask {

int32_t level(int32_t j, int32_t n);

}  // namespace lv::thresholdmask
