#include "quorvelle/ImageFile.h"

#include "gif/FreeMemory.h"
#include "gif/GifDecoder.h"
#include "gif/Refusal.h"
#include "planes/Saturating.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <malloc.h>

namespace quorvelle {

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

// Qt's allocation limit for one reading, in megabytes as Qt counts them; the one before it put back after.
class AllocationLimit {
public:
    explicit AllocationLimit(uint64_t bytes) : was_(QImageReader::allocationLimit()) {
        const uint64_t mb = std::clamp<uint64_t>((bytes + kMiB - 1) / kMiB, 1, INT_MAX);
        QImageReader::setAllocationLimit(static_cast<int>(mb));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(was_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int was_;
};

// Whether a decode that failed on its data ran short of memory: Qt tells both as data it could not read, but where
// memory ran out inside it, a block of a megabyte cannot be had either.
bool memoryIsShort() {
    void* p = std::malloc(kMiB);
    std::free(p);
    return p == nullptr;
}

}  // namespace

uint64_t imageBytes(QSize size, int depth) {
    if (size.width() <= 0 || size.height() <= 0 || depth <= 0) return 0;
    const uint64_t line = (static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(depth) + 31) / 32 * 4;
    return line * static_cast<uint64_t>(size.height());
}

uint64_t imageReadBytes(const ImageNeed& need) {
    // Beside the images, the decoder works through a few rows with state of its own, and the planes are made of
    // a band of rows at a time: 32 lines of 8 bytes a pixel and 256 KB hold both.
    const uint64_t working = need.size.isValid() ? 256 * static_cast<uint64_t>(need.size.width()) + (256 << 10) : 0;
    const uint64_t decoded =
        lv::saturatingProduct(imageBytes(need.size, need.depth), static_cast<uint64_t>(std::max(need.images, 0)));
    const uint64_t kept =
        lv::saturatingProduct(need.kept, static_cast<uint64_t>(std::max<int64_t>(need.frames, 0)));
    return lv::saturatingSum(kept, std::max(lv::saturatingSum(decoded, working), need.beside));
}

ImageFile::ImageFile(const QString& path, bool allFrames) : path_(path), reader_(path), all_(allFrames) {
    need_.size = reader_.size();
    // Qt's GIF reader tells a size that is not its screen's (the first frame's width): the program's own scan
    // tells the picture Qt composes the frames on.
    if (reader_.format() == "gif") {
        const lv::GifBytes bytes(path);
        if (const lv::GifScan scan = lv::scanGif(bytes); scan.isGif) need_.size = QSize(scan.width, scan.height);
    }
    format_ = reader_.imageFormat();
    if (format_ != QImage::Format_Invalid) need_.depth = QImage::toPixelFormat(format_).bitsPerPixel();
    animated_ = reader_.supportsAnimation();
    // An animation's reader holds the picture it composes and the frame it decodes, and while the next is
    // composed the one it handed out; a picture turned as its file says is a copy beside the one decoded.
    if (animated_) {
        need_.images = all_ ? 3 : 2;
        need_.frames = all_ ? std::max(1, reader_.imageCount()) : 1;
    } else if (reader_.autoTransform() && reader_.transformation() != QImageIOHandler::TransformationNone) {
        need_.images = 2;
    }
}

QString ImageFile::refusal(uint64_t kept, uint64_t beside) {
    need_.kept = kept;
    need_.beside = beside;
    if (!need_.size.isValid()) return {};
    QString what = QStringLiteral("%1 x %2 pixels").arg(need_.size.width()).arg(need_.size.height());
    if (need_.frames > 1) what += QStringLiteral(" with %1 frames").arg(need_.frames);
    return lv::memoryRefusal(QFileInfo(path_).fileName(), what, imageReadBytes(need_), lv::freeMemory());
}

bool ImageFile::read(const std::function<void(const QImage&)>& take) {
    short_ = false;
    int64_t read = 0;
    {
        // Qt checks its limit at 32 bits a pixel at least.
        const AllocationLimit limit(need_.size.isValid() ? imageBytes(need_.size, std::max(need_.depth, 32))
                                                         : lv::freeMemory().bytes);
        // The image is made here, where a failure is plainly one of memory, and Qt decodes into it.
        QImage image;
        if (!animated_ && need_.size.isValid() && format_ != QImage::Format_Invalid) {
            image = QImage(need_.size, format_);
            short_ = image.isNull();
        }
        while (!short_ && reader_.read(&image)) {
            take(image);
            ++read;
            if (!all_ || !animated_) break;
        }
        const bool stopped = read == 0 || (all_ && animated_);  // by a read that failed
        if (!short_ && stopped) {
            const QImageReader::ImageReaderError e = reader_.error();
            short_ = (e == QImageReader::InvalidDataError || e == QImageReader::UnknownError) && memoryIsShort();
        }
    }
    // A picture the C allocator freed into its heap would stay there beside what the caller makes next.
    malloc_trim(0);
    return read > 0 && !short_;
}

QString ImageFile::failure() const {
    if (short_) return cannotReadForMemory(QFileInfo(path_).fileName());
    return QStringLiteral("Cannot read %1: %2").arg(path_, reader_.errorString());
}

QString cannotReadForMemory(const QString& fileName) {
    return QStringLiteral("Cannot read %1: there is not enough memory for it.").arg(fileName);
}

QImage readPicture(const QString& path) {
    ImageFile file(path, false);
    QImage picture;
    if (file.refusal(0, 0).isEmpty()) file.read([&](const QImage& image) { picture = image; });
    return picture;
}

}  // namespace quorvelle
