#pragma once
// The LZW-coded colour indices of one frame, handed on row by row in the order the file stores them.
//
// A code the table does not hold yet, other than the one it is about to hold, or a first code after a clear that
// is no colour, breaks the data: other decoders guess at such codes, each in its own way. With a minimum code
// size past 8 bits an index keeps its low 8 bits, as Qt's reader keeps them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lv {

class GifLzw {
public:
    enum class End {
        Whole,   // every row, then the end code or the end of the data
        Excess,  // every row, then more pixels (which belong to no row of the frame)
        Short,   // the end code or the end of the data before the last row
        Broken,  // a code that means nothing where it stands, or a minimum code size past 11 bits
    };

    // Decodes `size` bytes of data (with 8 readable bytes after them) into rows of `width` indices, `height`
    // of them, calling row(r, indices, n) for each, r counted from 0 in stream order. n is `width` except for
    // the row the data break off in (Short, Broken), handed on as far as it got when it got anywhere.
    template <class Row>
    End decode(const uint8_t* data, size_t size, int minCodeSize, int32_t width, int32_t height, Row&& row);

private:
    static constexpr int kCodes = 4096;
    uint16_t prefix_[kCodes];
    uint16_t length_[kCodes];
    uint8_t suffix_[kCodes];
    uint8_t first_[kCodes];
    uint8_t spill_[kCodes + 1];  // a string longer than what is left of its row
    std::vector<uint8_t> line_;
};

template <class Row>
GifLzw::End GifLzw::decode(const uint8_t* data, size_t size, int minCodeSize, int32_t width, int32_t height,
                           Row&& row) {
    if (minCodeSize > 11) return End::Broken;
    const int clear = 1 << minCodeSize, end = clear + 1;
    for (int c = 0; c < clear; ++c) {
        prefix_[c] = 0;
        length_[c] = 1;
        suffix_[c] = first_[c] = static_cast<uint8_t>(c);
    }
    int codeSize = minCodeSize + 1, next = clear + 2, limit = 2 * clear, prev = -1;
    const auto restart = [&] {
        codeSize = minCodeSize + 1;
        next = clear + 2;
        limit = 2 * clear;
        prev = -1;
    };

    // Codes are packed lowest bit first; the word is topped up from the data, whose padding is zero.
    uint64_t bits = 0;
    int count = 0;
    size_t at = 0;
    const auto readCode = [&]() -> int {
        if (count < codeSize) {
            uint64_t word;
            std::memcpy(&word, data + at, 8);
            bits |= word << count;
            const size_t take = std::min<size_t>((64 - count) >> 3, size - at);
            at += take;
            count += static_cast<int>(take) * 8;
            bits &= count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
            if (count < codeSize) return -1;
        }
        const int code = static_cast<int>(bits & ((uint64_t{1} << codeSize) - 1));
        bits >>= codeSize;
        count -= codeSize;
        return code;
    };

    line_.resize(static_cast<size_t>(width));
    uint8_t* const line = line_.data();
    int32_t pos = 0, r = 0;
    bool complete = width == 0 || height == 0, excess = false;
    const auto flushRow = [&] {
        row(r, static_cast<const uint8_t*>(line), width);
        ++r;
        pos = 0;
        complete = r == height;
    };
    // Appends the string of `code`, and `tail` after it when that is a colour, to the rows.
    const auto append = [&](int code, int tail) {
        const int32_t n = length_[code] + (tail >= 0);
        uint8_t* const dest = pos + n <= width ? line + pos : spill_;
        uint8_t* p = dest + n;
        if (tail >= 0) *--p = static_cast<uint8_t>(tail);
        for (int c = code; p > dest; c = prefix_[c]) *--p = suffix_[c];
        if (dest != spill_) {
            pos += n;
            if (pos == width) flushRow();
            return;
        }
        const uint8_t* s = spill_;
        for (int32_t left = n; left > 0;) {
            const int32_t k = std::min(left, width - pos);
            std::memcpy(line + pos, s, static_cast<size_t>(k));
            pos += k;
            s += k;
            left -= k;
            if (pos == width) flushRow();
            if (complete) {
                excess = left > 0;
                return;
            }
        }
    };
    const auto add = [&](int ch) {
        if (next >= kCodes) return;  // a full table takes no more (and the code size stays)
        prefix_[next] = static_cast<uint16_t>(prev);
        suffix_[next] = static_cast<uint8_t>(ch);
        first_[next] = first_[prev];
        length_[next] = static_cast<uint16_t>(length_[prev] + 1);
        if (++next >= limit && limit < kCodes) {
            limit <<= 1;
            ++codeSize;
        }
    };
    const auto brokenOff = [&](End how) {
        if (pos > 0) row(r, static_cast<const uint8_t*>(line), pos);
        return how;
    };

    while (!complete) {
        const int code = readCode();
        if (code < 0 || code == end) return brokenOff(End::Short);
        if (code == clear) {
            restart();
            continue;
        }
        if (prev < 0) {
            if (code > clear) return brokenOff(End::Broken);
            append(code, -1);
        } else if (code < next) {
            append(code, -1);
            add(first_[code]);
        } else if (code == next) {
            append(prev, first_[prev]);
            add(first_[prev]);
        } else {
            return brokenOff(End::Broken);
        }
        prev = code;
    }
    if (excess) return End::Excess;
    // Past the last row only clears and the end code may follow.
    for (;;) {
        const int code = readCode();
        if (code < 0 || code == end) return End::Whole;
        if (code != clear) return End::Excess;
        restart();
    }
}

}  // namespace lv
