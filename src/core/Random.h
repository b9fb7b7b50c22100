#pragma once
// The system's one pseudo-random source: uniform values in [0, 1). Its state is shared by every effect, so a
// procedure that does not restart it continues wherever the last draw of any other procedure left it.
// The effects restart it from the time of day; tests start it at a known value instead.
#include <cstdint>
#include <optional>

namespace lv {

class Random {
public:
    static double next();                      // the next value, 0 <= u < 1
    static void startFromClock();              // a new sequence from the time of day
    static void start(uint64_t value);         // the sequence that belongs to value

    // For tests: while set, startFromClock() starts at this value instead of reading the clock.
    static void fixClock(std::optional<uint64_t> value);

    // Holds the clock at a value for one scope.
    class FixedClock {
    public:
        explicit FixedClock(uint64_t value) { fixClock(value); }
        ~FixedClock() { fixClock(std::nullopt); }
        FixedClock(const FixedClock&) = delete;
        FixedClock& operator=(const FixedClock&) = delete;
    };
};

}  // namespace lv
