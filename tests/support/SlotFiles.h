#pragma once
// Slot files written byte by byte for tests: a 16-bit little-endian header (frames, W, H), then the R, G
// and B planes of every frame.
#include "planes/ColorPlane.h"
#include "quorvelle/HostUi.h"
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

// Set as the host's view: at the host's first change (a run's first move, once it has opened the slot and checked
// its header against its length) the slot file is cut down to its header and `frames` frames of w x h, so that the
// run's reading fails part-way. The frames must be larger than the reader's buffer (16 KB) for the cut to be met.
class SlotCutDuringRun : public quorvelle::HostView {
public:
    SlotCutDuringRun(const QString& tempDir, int slot, int frames, int32_t w, int32_t h)
        : path_(slotPath(tempDir, slot)), bytes_(6 + qint64{frames} * 3 * (w + 1) * (h + 1)) {}
    void modelChanged() override {
        if (!cut_) cut_ = QFile::resize(path_, bytes_);
    }

private:
    QString path_;
    qint64 bytes_;
    bool cut_ = false;
};

}  // namespace lvtest
