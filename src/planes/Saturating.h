#pragma once
// Byte counts that a guard weighs before anything is asked for: past 2^64 nothing can be had, so sums and
// products stop at UINT64_MAX rather than wrap round to a small figure that would pass.
#include <cstdint>

namespace lv {

constexpr uint64_t saturatingSum(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
constexpr uint64_t saturatingProduct(uint64_t a, uint64_t b) {
    return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

}  // namespace lv
