#pragma once
// The animated mask file (".msk"): W, H and the frame count F as 32-bit little-endian signed values, then F
// grey planes of (W+1) x (H+1) bytes, x fastest, frame 0 first; nothing else. W and H are highest indices.
// Every reader of mask files goes through MaskReader and every writer through MaskWriter.
#include "core/StoredAnimation.h"

#include <QFile>
#include <QString>
#include <cstdint>

namespace lv {

inline const QString kMaskFilter = QStringLiteral("msk(*.msk)|*.msk");

class MaskReader {
public:
    // Checks the header before anything else happens: at least one frame, a picture size and a frame count
    // the host can take, and a file long enough for every plane it announces (bytes past them are ignored).
    // A damaged or foreign file throws FileError ("Error when reading file").
    explicit MaskReader(const QString& path);
    int32_t width() const { return W_; }   // highest x index
    int32_t height() const { return H_; }  // highest y index
    int32_t frames() const { return F_; }
    ColorPlane readPlane();  // the next plane, in order; throws FileError past the last

private:
    QFile file_;
    int32_t W_ = 0, H_ = 0, F_ = 0, read_ = 0;
};

// Writes a mask file beside its path; close() puts it there whole (core/ReplacingFile.h). Every call throws
// WriteError when the file cannot be written, and the file that was there stays as it was.
class MaskWriter {
public:
    MaskWriter(const QString& path, int32_t W, int32_t H, int32_t frames);
    void writePlane(const ColorPlane& p) { file_.writePlane(p); }
    void close() { file_.close(); }

private:
    StoredWriter file_;
};

}  // namespace lv
