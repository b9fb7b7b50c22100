#pragma once
// Mask file contents for byte-for-byte checks.
#include <QByteArray>
#include <cstdint>
#include <initializer_list>

namespace lvtest {

// Little-endian 32-bit values, as the mask header holds them.
inline QByteArray le32(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        for (int k = 0; k < 4; ++k) b.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 255));
    return b;
}

}  // namespace lvtest
