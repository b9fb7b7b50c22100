#pragma once
// The stored-animation slot files ("AnimSlot 0.dat" .. "AnimSlot 3.dat" in the host's temporary folder) and
// the undo files share one layout: 16-bit little-endian header values, then whole planes, (W+1)*(H+1) bytes
// each, x fastest. A slot file holds frames, W, H and then R, G, B of every frame; the animation undo file
// the same, where 0 frames stands for one picture (the single main buffer).
// Every reader goes through StoredAnimation (or StoredPlanes), which checks the header against the file's
// real length and its sizes against what the host accepts before anything else happens; a damaged or
// foreign file throws FileError ("Error when reading file"). Every writer goes through StoredWriter, which
// puts the file at its path only once it is whole (core/ReplacingFile.h): the file holds exactly what the
// header describes, and a failed save leaves the one that was there.
#include "core/FileError.h"
#include "core/ReplacingFile.h"
#include "planes/ColorPlane.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <array>
#include <initializer_list>

namespace lv {

QString slotFilePath(int slot);   // TempDir + "/AnimSlot " + n + ".dat" (n with its leading blank)
QString slotThumbPath(int slot);  // TempDir + "/AnimThumb " + n + ".bmp"
QString slotRecordPath(int slot); // TempDir + "/AnimSlot " + n + ".set": the slot and its thumbnail are one set
bool slotExists(int slot);
// The slot's thumbnail unless the slot's record says it is not the one saved with the slot's file
// (core/FileSet.h); null then, and when it cannot be read.
QImage slotThumbnail(int slot);

class StoredAnimation {
public:
    enum class Layout {
        Slot,  // at least one frame
        Undo,  // 0 frames: one picture follows
    };
    explicit StoredAnimation(const QString& path, Layout layout = Layout::Slot);  // throws FileError
    int32_t frames() const { return frames_; }
    int32_t width() const { return W_; }   // highest x index
    int32_t height() const { return H_; }  // highest y index
    int32_t pictures() const { return pictures_; }  // pictures that follow the header
    RgbPlanes readFrame();                 // the next frame, in order; throws FileError past the last

    // The three header values as stored, 0 where the file ends early; for showing a summary, never for reading.
    static std::array<int32_t, 3> peekHeader(const QString& path);

private:
    QFile file_;
    int32_t frames_ = 0, W_ = 0, H_ = 0, pictures_ = 0, read_ = 0;
};

// W, H and then a number of planes: the alpha ("AlphaUndo.dat", one plane) and swap ("SwapUndo.dat",
// R, G, B) undo files. Checked like StoredAnimation.
class StoredPlanes {
public:
    StoredPlanes(const QString& path, int planes);  // throws FileError
    int32_t width() const { return W_; }
    int32_t height() const { return H_; }
    ColorPlane readPlane();  // throws FileError past the last

private:
    QFile file_;
    int32_t W_ = 0, H_ = 0, planes_ = 0, read_ = 0;
};

// The next plane of W x H from a file open for reading; throws FileError(kErrorReadingFile) when the file
// ends first. For readers that have checked their header.
ColorPlane readPlaneFrom(QFile& f, int32_t W, int32_t H);

// Throws FileError(kTooLargeToStore) unless every value fits a 16-bit signed header field.
void checkFitsHeader(std::initializer_list<int32_t> values);

// Writes one of these files (or a mask file) beside its path; close() puts it there. Dropped unclosed (a
// failure part-way), it leaves the file that was there. Every call throws WriteError when the disk refuses.
class StoredWriter {
public:
    explicit StoredWriter(const QString& path);
    void writeHeader(std::initializer_list<int32_t> values);    // 16-bit fields, checked with checkFitsHeader
    void writeHeader32(std::initializer_list<int32_t> values);  // 32-bit fields
    void writePlane(const ColorPlane& p);
    void writeFrame(const RgbPlanes& p);  // R, G, B
    void close();                         // the file whole at its path
    // For files put in place together (placeTogether).
    ReplacingFile& file() { return file_; }

private:
    ReplacingFile file_;
};

}  // namespace lv
