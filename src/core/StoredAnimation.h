#pragma once
// The stored-animation slot files ("AnimSlot 0.dat" .. "AnimSlot 3.dat" in the host's temporary folder):
// a 16-bit little-endian header (frames, width, height) and then the planes of every frame.
// Every reader goes through StoredAnimation, which checks the header against the file's real length
// before anything else happens; a damaged or foreign file throws FileError ("Error when reading file").
#include "core/ColorPlane.h"

#include <QFile>
#include <QString>
#include <stdexcept>

namespace lv {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kErrorReadingFile = "Error when reading file";

QString slotFilePath(int slot);   // TempDir + "/AnimSlot " + n + ".dat" (n with its leading blank)
QString slotThumbPath(int slot);  // TempDir + "/AnimThumb " + n + ".bmp"
bool slotExists(int slot);

class StoredAnimation {
public:
    explicit StoredAnimation(const QString& path);  // throws FileError
    int32_t frames() const { return frames_; }
    int32_t width() const { return W_; }   // highest x index
    int32_t height() const { return H_; }  // highest y index
    RgbPlanes readFrame();                 // the next frame, in order; throws FileError past the last

private:
    QFile file_;
    int32_t frames_ = 0, W_ = 0, H_ = 0, read_ = 0;
};

}  // namespace lv
