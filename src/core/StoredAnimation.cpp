/*
 * Reads and writes the stored animation files: a header of 16-bit little-endian values, then
 * colour planes that the size checks count as (W+1)*(H+1) bytes each. StoredAnimation reads a
 * frame count, width and height, then three planes per picture. StoredPlanes reads width and
 * height, then a given number of planes. Both refuse a file too short for its header's promise
 * before any plane is read. StoredWriter writes through ReplacingFile, so the path is replaced
 * only at close().
 */
#include "core/StoredAnimation.h"

#include "core/FileSet.h"
#include "core/VbText.h"
#include "host/HostObject.h"
#include "quorvelle/ImageFile.h"

#include <QtEndian>
#include <algorithm>

namespace lv {

namespace {

constexpr int32_t kFieldMax = 32767;

// One row and one column more than W and H: W=640, H=480 gives 641*481 = 308321 bytes.
uint64_t planeBytes(int32_t W, int32_t H) {
    return static_cast<uint64_t>(W + 1) * static_cast<uint64_t>(H + 1);
}

void openForReading(QFile& f, const QString& path) {
    f.setFileName(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileError(kErrorReadingFile);
}

// Reads n 16-bit little-endian signed values; false when the file is shorter.
bool readHeader(QFile& f, int32_t* out, int n) {
    for (int i = 0; i < n; ++i) {
        char b[2];
        if (f.read(b, 2) != 2) return false;
        // Each pair is read as signed, so a stored value above 32767 would read back negative;
        // checkFitsHeader keeps written values in 0..32767 for that reason.
        out[i] = qFromLittleEndian<int16_t>(b);
    }
    return true;
}

}  // namespace

ColorPlane readPlaneFrom(QFile& f, int32_t W, int32_t H) {
    ColorPlane p(W, H);
    const auto n = static_cast<qint64>(p.size());
    if (f.read(reinterpret_cast<char*>(p.data()), n) != n) throw FileError(kErrorReadingFile);
    return p;
}

QString slotFilePath(int slot) { return HostObject().Quo_GetTempDir() + "/AnimSlot" + vbStr(slot) + ".dat"; }
QString slotThumbPath(int slot) { return HostObject().Quo_GetTempDir() + "/AnimThumb" + vbStr(slot) + ".bmp"; }
QString slotRecordPath(int slot) { return HostObject().Quo_GetTempDir() + "/AnimSlot" + vbStr(slot) + ".set"; }

QImage slotThumbnail(int slot) {
    // A slot without a record was stored before slots had one (or its save stopped once both files stood): its
    // thumbnail is shown as it always was.
    const QString record = slotRecordPath(slot);
    // When setMismatch reports anything for the record, an empty image is returned rather than a
    // thumbnail that may belong to another save.
    if (QFile::exists(record) && !setMismatch(record, {slotFilePath(slot), slotThumbPath(slot)}).isEmpty()) return {};
    return quorvelle::readPicture(slotThumbPath(slot));
}

bool slotExists(int slot) { return QFile::exists(slotFilePath(slot)); }

StoredAnimation::StoredAnimation(const QString& path, Layout layout) {
    openForReading(file_, path);
    int32_t h[3];
    if (!readHeader(file_, h, 3)) throw FileError(kErrorReadingFile);
    frames_ = h[0];
    W_ = h[1];
    H_ = h[2];
    // A slot must hold at least one frame; other files may give 0, meaning a single picture, so
    // pictures_ below is never less than 1.
    const int32_t minFrames = layout == Layout::Slot ? 1 : 0;
    if (frames_ < minFrames || !hostAcceptsPictureSize(W_, H_)) throw FileError(kErrorReadingFile);
    pictures_ = std::max(frames_, 1);
    // For example, 10 frames of 640 x 480 need 6 + 3*308321*10 = 9249636 bytes; a shorter file is
    // refused here.
    const uint64_t need = 6 + 3 * planeBytes(W_, H_) * static_cast<uint64_t>(pictures_);
    if (static_cast<uint64_t>(file_.size()) < need) throw FileError(kErrorReadingFile);
}

RgbPlanes StoredAnimation::readFrame() {
    if (read_ >= pictures_) throw FileError(kErrorReadingFile);
    RgbPlanes p;
    p.R = readPlaneFrom(file_, W_, H_);
    p.G = readPlaneFrom(file_, W_, H_);
    p.B = readPlaneFrom(file_, W_, H_);
    ++read_;
    return p;
}

std::array<int32_t, 3> StoredAnimation::peekHeader(const QString& path) {
    std::array<int32_t, 3> out{0, 0, 0};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray b = f.read(6);
    // A file shorter than six bytes leaves the fields it lacks at 0; a file that cannot be opened
    // gives all three as 0.
    for (int i = 0; i < 3 && 2 * i + 1 < b.size(); ++i) out[i] = qFromLittleEndian<int16_t>(b.constData() + 2 * i);
    return out;
}

StoredPlanes::StoredPlanes(const QString& path, int planes) : planes_(planes) {
    openForReading(file_, path);
    int32_t h[2];
    if (!readHeader(file_, h, 2)) throw FileError(kErrorReadingFile);
    W_ = h[0];
    H_ = h[1];
    if (!hostAcceptsPictureSize(W_, H_)) throw FileError(kErrorReadingFile);
    // Two header fields, so 4 bytes come before the planes.
    const uint64_t need = 4 + planeBytes(W_, H_) * static_cast<uint64_t>(planes_);
    if (static_cast<uint64_t>(file_.size()) < need) throw FileError(kErrorReadingFile);
}

ColorPlane StoredPlanes::readPlane() {
    if (read_ >= planes_) throw FileError(kErrorReadingFile);
    ++read_;
    return readPlaneFrom(file_, W_, H_);
}

void checkFitsHeader(std::initializer_list<int32_t> values) {
    for (int32_t v : values)
        if (v < 0 || v > kFieldMax) throw FileError(kTooLargeToStore);
}

StoredWriter::StoredWriter(const QString& path) : file_(path) {}

// Every value is checked before any byte is written, so a refused header writes nothing.
void StoredWriter::writeHeader(std::initializer_list<int32_t> values) {
    checkFitsHeader(values);
    QByteArray b;
    for (int32_t v : values) {
        char le[2];
        qToLittleEndian<int16_t>(static_cast<int16_t>(v), le);
        b.append(le, 2);
    }
    file_.write(b);
}

// No range check here: these fields keep the full 32-bit signed range.
void StoredWriter::writeHeader32(std::initializer_list<int32_t> values) {
    QByteArray b;
    for (int32_t v : values) {
        char le[4];
        qToLittleEndian<int32_t>(v, le);
        b.append(le, 4);
    }
    file_.write(b);
}

void StoredWriter::writePlane(const ColorPlane& p) {
    file_.write(reinterpret_cast<const char*>(p.data()), static_cast<qint64>(p.size()));
}

void StoredWriter::writeFrame(const RgbPlanes& p) {
    writePlane(p.R);
    writePlane(p.G);
    writePlane(p.B);
}

// Only here does the written file replace the path; a writer dropped without close() removes its
// unfinished file and leaves the old one as it was.
void StoredWriter::close() { file_.place(); }

}  // namespace lv
