#pragma once
// The system's one pseudo-random source: uniform values in [0, 1). Its state is shared by every effect, so a
// procedure that does not restart it continues wherever the last draw of any other procedure left it.
// The effects restart it from the time of day; tests start it at a known value instead.
#include <cstdint>
#include <optional>

namespace lv {

class Random {
public:
    // The next value, 0 <= u < 1: the top 53 bits of the step as a fraction, every value exact in a double.
    // Inline, as an effect may draw a value for each of thousands of cells a frame.
    static double next() { return static_cast<double>(step() >> 11) * 0x1.0p-53; }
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

private:
    // splitmix64: a 64-bit state stepped by a fixed odd constant and scrambled; every start value gives a
    // full-period sequence, and nearby start values (successive clock readings) give unrelated ones.
    static uint64_t step() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    static inline uint64_t state_ = 0x853C49E6748FEA9BULL;
};

}  // namespace lv
