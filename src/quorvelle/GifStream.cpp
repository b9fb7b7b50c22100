#include "quorvelle/GifStream.h"

#include <cstdint>

namespace quorvelle {

bool gifStreamIsWhole(const QByteArray& gif) {
    const qsizetype size = gif.size();
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(gif[i]); };
    // A colour table follows when bit 7 of its flags is set: 3 * 2^(n+1) bytes, n in the low three bits.
    const auto tableBytes = [](uint8_t flags) -> qsizetype { return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0; };
    qsizetype at = 13;  // signature, version and the logical screen descriptor
    if (size < at) return false;
    at += tableBytes(byte(10));
    // Data sub-blocks: a length byte and that many bytes, until a length of 0.
    const auto skipSubBlocks = [&] {
        while (at < size) {
            const int n = byte(at++);
            if (n == 0) return true;
            at += n;
        }
        return false;
    };
    while (at < size) {
        switch (byte(at++)) {
        case 0x3B:  // trailer
            return true;
        case 0x21:  // extension: its label, then sub-blocks
            if (++at > size || !skipSubBlocks()) return false;
            break;
        case 0x2C:  // image: descriptor, local colour table, LZW code size, then sub-blocks
            if (at + 9 > size) return false;
            at += 9 + tableBytes(byte(at + 8));
            if (++at > size || !skipSubBlocks()) return false;
            break;
        default:
            return false;
        }
    }
    return false;
}

}  // namespace quorvelle
