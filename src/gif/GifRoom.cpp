/*
 * Weighs a scanned GIF against the host before anything is decoded: the picture's size, then its
 * frame count, then the peak bytes against the memory free now. The first check that fails gives
 * the sentence, and an empty string means the frames fit. The out-of-memory sentence quotes the
 * same peak figure.
 */
#include "gif/GifRoom.h"

#include "gif/Refusal.h"
#include "planes/Saturating.h"

#include <algorithm>

namespace lv {

namespace {

// Three planes a frame, as the plane memory takes them.
uint64_t frameBlocks(const GifScan& s, uint64_t frames) {
    return planeBlocksCost(ColorPlane::byteCount(s.width, s.height), saturatingProduct(3, frames));
}

// "640 x 421 pixels with 783 frames"
QString picture(const GifScan& scan) {
    return QStringLiteral("%1 x %2 pixels with %3 frames").arg(scan.width).arg(scan.height).arg(scan.frames);
}

}  // namespace

uint64_t gifDecodingBytes(const GifScan& scan, uint64_t fileBytes) {
    // A negative count weighs as none, and one frame is added for what a disposal-3 frame covers:
    // 783 frames weigh as 784.
    const uint64_t frames = static_cast<uint64_t>(std::max<int64_t>(scan.frames, 0)) + 1;
    // fileBytes counts twice, once for the file and once for a frame's data gathered from it.
    return saturatingSum(frameBlocks(scan, frames), saturatingSum(fileBytes, fileBytes));
}

uint64_t gifPeakBytes(const GifScan& scan, uint64_t fileBytes, const GifRoom& room) {
    return saturatingSum(gifDecodingBytes(scan, fileBytes), room.beside);
}

QString gifRefusal(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room) {
    const QString larger = sizeRefusal(fileName, scan.width, scan.height, room.width, room.height);
    if (!larger.isEmpty()) return larger;
    if (scan.frames > room.frames)
        return QStringLiteral("%1 has %2 frames, more than the %3 the host holds.")
            .arg(fileName)
            .arg(scan.frames)
            .arg(room.frames);
    return memoryRefusal(fileName, picture(scan), gifPeakBytes(scan, fileBytes, room), room.free);
}

QString gifOutOfMemory(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room) {
    return memoryRanOut(fileName, picture(scan), gifPeakBytes(scan, fileBytes, room));
}

}  // namespace lv
