/*
 * Reads and writes the mask file format, with every check in MaskReader's constructor so a damaged
 * file is refused before any plane is read.
 */
#include "masks/MaskFile.h"

#include "host/HostObject.h"

#include <QtEndian>

namespace lv {

MaskReader::MaskReader(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly)) throw FileError(kErrorReadingFile);
    char h[12];
    if (file_.read(h, 12) != 12) throw FileError(kErrorReadingFile);
    W_ = qFromLittleEndian<int32_t>(h);
    H_ = qFromLittleEndian<int32_t>(h + 4);
    F_ = qFromLittleEndian<int32_t>(h + 8);
    if (F_ < 1 || !hostAcceptsFrameCount(F_) || !hostAcceptsPictureSize(W_, H_)) throw FileError(kErrorReadingFile);
    // In 64 bits so a large frame count times the plane size cannot wrap; with planes of (W+1) x
    // (H+1) bytes, W = H = 1 and F = 3 need 12 + 3 x 4 = 24 bytes.
    const uint64_t need = 12 + static_cast<uint64_t>(F_) * ColorPlane::byteCount(W_, H_);
    if (static_cast<uint64_t>(file_.size()) < need) throw FileError(kErrorReadingFile);
}

ColorPlane MaskReader::readPlane() {
    if (read_ >= F_) throw FileError(kErrorReadingFile);
    ++read_;
    return readPlaneFrom(file_, W_, H_);
}

MaskWriter::MaskWriter(const QString& path, int32_t W, int32_t H, int32_t frames) : file_(path) {
    file_.writeHeader32({W, H, frames});
}

}  // namespace lv
