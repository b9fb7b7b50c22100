#include "core/Random.h"

#include <chrono>

namespace lv {
namespace {

std::optional<uint64_t> fixedClock;

}  // namespace

void Random::start(uint64_t value) { state_ = value; }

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
