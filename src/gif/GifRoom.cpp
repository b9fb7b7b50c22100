#include "gif/GifRoom.h"

#include <unistd.h>

namespace lv {

namespace {

uint64_t frameBytes(const GifScan& s) {
    return 3 * (static_cast<uint64_t>(s.width) + 1) * (static_cast<uint64_t>(s.height) + 1);
}

QString gigabytes(uint64_t bytes) { return QString::number(static_cast<double>(bytes) / 1e9, 'f', 1); }

}  // namespace

uint64_t gifDecodingBytes(const GifScan& scan, uint64_t fileBytes) {
    // Over 2^64 bytes cannot be asked for: saturate.
    const uint64_t frame = frameBytes(scan), frames = static_cast<uint64_t>(scan.frames) + 1;
    if (frame != 0 && frames > (UINT64_MAX - fileBytes) / frame) return UINT64_MAX;
    return frames * frame + fileBytes;
}

uint64_t machineMemoryBeside(uint64_t held) {
    const uint64_t machine =
        static_cast<uint64_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(::sysconf(_SC_PAGE_SIZE));
    return machine > held ? machine - held : 0;
}

QString gifRefusal(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room) {
    if (scan.width > room.width || scan.height > room.height)
        return QStringLiteral("%1 is %2 x %3 pixels, larger than the %4 x %5 the host holds.")
            .arg(fileName)
            .arg(scan.width)
            .arg(scan.height)
            .arg(room.width)
            .arg(room.height);
    if (scan.frames > room.frames)
        return QStringLiteral("%1 has %2 frames, more than the %3 the host holds.")
            .arg(fileName)
            .arg(scan.frames)
            .arg(room.frames);
    const uint64_t need = gifDecodingBytes(scan, fileBytes);
    if (need > room.memory)
        return QStringLiteral("%1 is %2 x %3 pixels with %4 frames, which needs %5 GB of memory; this machine has "
                              "%6 GB to spare.")
            .arg(fileName)
            .arg(scan.width)
            .arg(scan.height)
            .arg(scan.frames)
            .arg(gigabytes(need))
            .arg(gigabytes(room.memory));
    return {};
}

}  // namespace lv
