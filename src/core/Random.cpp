#include "core/Random.h"

#include <chrono>

namespace lv {
namespace {

// splitmix64: a 64-bit state stepped by a fixed odd constant and scrambled; every start value gives a
// full-period sequence, and nearby start values (successive clock readings) give unrelated ones.
uint64_t state = 0x853C49E6748FEA9BULL;
std::optional<uint64_t> fixedClock;

uint64_t step() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

double Random::next() {
    // The top 53 bits as a fraction: every value is exact in a double and below 1.
    return static_cast<double>(step() >> 11) * 0x1.0p-53;
}

void Random::start(uint64_t value) { state = value; }

void Random::startFromClock() {
    if (fixedClock) {
        start(*fixedClock);
        return;
    }
    // Nanoseconds, so two runs in quick succession still start different sequences.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    start(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void Random::fixClock(std::optional<uint64_t> value) { fixedClock = value; }

}  // namespace lv
