#pragma once
// Slot files written byte by byte for tests: a 16-bit little-endian header (frames, W, H), then the R, G
// and B planes of every frame.
#include "planes/ColorPlane.h"
#include "support/Planes.h"

#include <QFile>
#include <QString>
#include <functional>

namespace lvtest {

// Stored frame k of a test slot: R = 200 + k, G = 50 + k, B = 7, never a colour of HostFixture's frames.
inline lv::RgbPlanes storedFrame(int32_t w, int32_t h, int k) { return solid(w, h, 200 + k, 50 + k, 7); }

inline QString slotPath(const QString& tempDir, int slot) {
    return tempDir + QStringLiteral("/AnimSlot %1.dat").arg(slot);
}

inline void writeSlot(const QString& tempDir, int slot, int frames, int32_t w, int32_t h,
                      const std::function<lv::RgbPlanes(int)>& frame = {}) {
    QFile f(slotPath(tempDir, slot));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int v : {frames, static_cast<int>(w), static_cast<int>(h)}) {
        const char le[2] = {static_cast<char>(v & 255), static_cast<char>((v >> 8) & 255)};
        f.write(le, 2);
    }
    for (int k = 0; k < frames; ++k) {
        const lv::RgbPlanes p = frame ? frame(k) : storedFrame(w, h, k);
        for (int c = 0; c < 3; ++c) f.write(reinterpret_cast<const char*>(p[c].data()), static_cast<qint64>(p[c].size()));
    }
}

}  // namespace lvtest
