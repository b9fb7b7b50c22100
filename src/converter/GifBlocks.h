#pragma once
// A GIF's blocks as bytes, shared by its reader and its writers: little-endian fields, the colour tables'
// sizes, the data sub-blocks and the looping extension.
#include "converter/Picture.h"

#include <cstdint>
#include <cstring>

namespace converter {

inline uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void putLe16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v & 255);
    p[1] = static_cast<uint8_t>((v >> 8) & 255);
}
// The bytes of the colour table that a screen's or an image's flags announce, 0 for none.
inline size_t tableBytes(uint8_t flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }
// The flags' size field for a colour table of that many bytes: 2^(field + 1) entries.
inline uint8_t tableField(size_t bytes) {
    uint8_t bits = 0;
    while ((size_t{3} << (bits + 1)) < bytes) ++bits;
    return bits;
}

// A looping extension up to its count.
inline constexpr uint8_t kLoopExtension[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1};

// Where a looping extension's count lies, when the bytes from `at` (an application extension's sub-blocks)
// are one; its offset otherwise 0.
inline size_t loopCountAt(Bytes b, size_t at) {
    if (at + 16 > b.size() || b[at] != 11) return 0;
    const bool named =
        std::memcmp(&b[at + 1], "NETSCAPE2.0", 11) == 0 || std::memcmp(&b[at + 1], "ANIMEXTS1.0", 11) == 0;
    return named && b[at + 12] >= 3 && b[at + 13] == 1 ? at + 14 : 0;
}

// The offset after the sub-blocks starting at `at`, or 0 when they run past the end.
inline size_t skipSubBlocks(Bytes b, size_t at) {
    while (at < b.size()) {
        const size_t n = b[at++];
        if (n == 0) return at;
        at += n;
    }
    return 0;
}

}  // namespace converter
