#include "converter/GifLzw.h"

#include <algorithm>
#include <array>
#include <memory>

namespace converter {

namespace {

constexpr int kMaxCode = 4095;  // the codes are cleared before this one is given out, as giflib does

// The codes' bits packed into data sub-blocks of up to 255 bytes.
class CodeOutput {
public:
    explicit CodeOutput(std::vector<uint8_t>& out) : out_(out) {}
    void put(uint32_t code, int bits) {
        acc_ |= static_cast<uint64_t>(code) << held_;
        held_ += bits;
        while (held_ >= 8) {
            byte(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            held_ -= 8;
        }
    }
    void finish() {
        if (held_ > 0) byte(static_cast<uint8_t>(acc_));
        if (count_ > 0) flushBlock();
        out_.push_back(0);
    }

private:
    void byte(uint8_t b) {
        block_[count_++] = b;
        if (count_ == 255) flushBlock();
    }
    void flushBlock() {
        out_.push_back(static_cast<uint8_t>(count_));
        out_.insert(out_.end(), block_.begin(), block_.begin() + count_);
        count_ = 0;
    }
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int held_ = 0;
    std::array<uint8_t, 255> block_{};
    int count_ = 0;
};

// The strings given codes since the last clear: (prefix code, next index) -> code, open-addressed; an entry
// belongs to the current round only when its stamp is the round's, so a clear empties it at once.
class Strings {
public:
    static constexpr uint32_t kSlots = 1 << 13;
    int find(uint32_t prefix, uint8_t next) const {
        const uint32_t key = prefix << 8 | next;
        for (uint32_t s = slotOf(key);; s = (s + 1) & (kSlots - 1)) {
            if (stamps_[s] != round_) return -1;
            if (keys_[s] == key) return codes_[s];
        }
    }
    void add(uint32_t prefix, uint8_t next, int code) {
        const uint32_t key = prefix << 8 | next;
        uint32_t s = slotOf(key);
        while (stamps_[s] == round_) s = (s + 1) & (kSlots - 1);
        stamps_[s] = round_;
        keys_[s] = key;
        codes_[s] = static_cast<uint16_t>(code);
    }
    void clear() {
        if (++round_ == 0) {  // the stamps of every round so far forgotten
            stamps_.fill(0);
            round_ = 1;
        }
    }

private:
    static uint32_t slotOf(uint32_t key) { return (key * 2654435761u) >> (32 - 13); }
    std::array<uint32_t, kSlots> stamps_{}, keys_{};
    std::array<uint16_t, kSlots> codes_{};
    uint32_t round_ = 1;
};

}  // namespace

std::vector<uint8_t> compressIndices(const uint8_t* index, const int16_t* either, size_t n, int bits) {
    const int minimum = std::max(bits, 2);
    const uint32_t clearCode = 1u << minimum, endCode = clearCode + 1;
    std::vector<uint8_t> out;
    out.reserve(n / 2 + 64);
    out.push_back(static_cast<uint8_t>(minimum));
    CodeOutput codes(out);
    // A coder's table a thread, used again: emptied by a new round, not by clearing its memory.
    thread_local const std::unique_ptr<Strings> strings = std::make_unique<Strings>();
    strings->clear();
    int width = minimum + 1;
    uint32_t next = endCode + 1;
    // A code goes out at the current width; the width grows once the codes given out no longer fit it.
    const auto emit = [&](uint32_t code) {
        codes.put(code, width);
        if (next >= (1u << width) && code <= kMaxCode && width < 12) ++width;
    };
    emit(clearCode);
    if (n == 0) {
        emit(endCode);
        codes.finish();
        return out;
    }
    // A pixel of two indices is first looked for, and starts a string, as its other one in a run of such pixels.
    const auto first = [&](size_t i) {
        if (!either || either[i] < 0) return index[i];
        const bool run = (i + 1 < n && either[i + 1] >= 0) || (i > 0 && either[i - 1] >= 0);
        return run ? static_cast<uint8_t>(either[i]) : index[i];
    };
    uint32_t prefix = first(0);
    for (size_t i = 1; i < n; ++i) {
        const int other = either ? either[i] : -1;
        const uint8_t pixel = first(i), second = other >= 0 && pixel == index[i] ? static_cast<uint8_t>(other) : index[i];
        int found = strings->find(prefix, pixel);
        if (found < 0 && second != pixel) found = strings->find(prefix, second);
        if (found >= 0) {
            prefix = static_cast<uint32_t>(found);
            continue;
        }
        emit(prefix);
        if (next >= kMaxCode) {
            emit(clearCode);
            strings->clear();
            width = minimum + 1;
            next = endCode + 1;
        } else {
            strings->add(prefix, pixel, static_cast<int>(next++));
        }
        prefix = pixel;
    }
    emit(prefix);
    emit(endCode);
    codes.finish();
    return out;
}

}  // namespace converter
