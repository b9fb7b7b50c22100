#pragma once
// Pictures read through Qt's image reader, weighed before anything is decoded, as the GIF guard weighs a GIF's
// frames: the decoded image the file's header tells of, what the caller keeps of each frame and what it makes
// beside, against the memory free now. A picture that does not fit is refused with the guard's kind of sentence;
// one that fits is read under Qt's allocation limit set from that figure instead of Qt's default, which refuses
// every picture over 128 MB though the host holds pictures up to 32766 x 32766.
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

namespace quorvelle {

// A QImage's bytes: `depth` bits a pixel in lines of whole 32-bit words.
uint64_t imageBytes(QSize size, int depth);

// What a reading holds at its peak: the bytes the caller keeps of each of `frames` frames, and beside them the
// larger of the decoded images Qt holds at once (with the rows it and the making of planes work through) and what
// the caller makes once they are let go.
struct ImageNeed {
    QSize size;          // of the decoded image
    int depth = 32;      // its bits a pixel
    int images = 1;      // decoded images held at once
    int64_t frames = 1;
    uint64_t kept = 0;   // of each frame
    uint64_t beside = 0;
};
uint64_t imageReadBytes(const ImageNeed& need);

class ImageFile {
public:
    // A reading of every frame of the file, or of the first only.
    explicit ImageFile(const QString& path, bool allFrames = true);

    // What the header tells before anything is decoded: the size (invalid where the format does not tell it) and
    // the frames the reading gives (1 but for all of an animation that tells its count).
    QSize size() const { return need_.size; }
    int64_t frames() const { return need_.frames; }

    // Weighs the reading, the caller keeping `kept` bytes of each frame and making `beside` once the images are let
    // go, against the memory free now: the sentence that refuses it, empty where it fits (or its size is not told).
    QString refusal(uint64_t kept, uint64_t beside);
    // Hands each frame to take() as it is decoded, under Qt's allocation limit set from the weighed size (from the
    // memory free now where the size is not told); the decoded image is let go and the heap's free pages given
    // back before it returns. False when it read no frame or memory ran short on the way; failure() then says why. An
    // exception from take() goes on to the caller.
    bool read(const std::function<void(const QImage&)>& take);
    // "Cannot read NAME: there is not enough memory for it." where memory ran short, else Qt's reason.
    QString failure() const;

private:
    QString path_;
    QImageReader reader_;
    QImage::Format format_ = QImage::Format_Invalid;
    bool all_;
    bool animated_ = false;
    ImageNeed need_;
    bool short_ = false;
};

// "Cannot read NAME: there is not enough memory for it.": a picture let through whose memory could not be had.
QString cannotReadForMemory(const QString& fileName);

// A picture the program shows of its own (a slot's thumbnail, the wallpaper), weighed and read as above; a null
// image where it does not fit or cannot be read, which shows none.
QImage readPicture(const QString& path);

}  // namespace quorvelle
