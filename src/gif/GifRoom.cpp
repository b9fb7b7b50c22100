#include "gif/GifRoom.h"

namespace lv {

namespace {

uint64_t frameBytes(const GifScan& s) {
    return 3 * (static_cast<uint64_t>(s.width) + 1) * (static_cast<uint64_t>(s.height) + 1);
}

// Over 2^64 bytes cannot be asked for: saturate.
uint64_t plus(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// "5403.1 GB", "16.1 MB" or "13.9 KB": a small figure does not read as none.
QString amount(uint64_t bytes) {
    const double b = static_cast<double>(bytes);
    const auto in = [b](double unit, const char* name) { return QStringLiteral("%1 %2").arg(b / unit, 0, 'f', 1).arg(name); };
    return b < 1e6 ? in(1e3, "KB") : b < 1e9 ? in(1e6, "MB") : in(1e9, "GB");
}

// "a.gif is 640 x 421 pixels with 783 frames, which needs 636.4 MB of memory; " and why it is not there.
QString memorySentence(const QString& fileName, const GifScan& scan, uint64_t need, const QString& why) {
    return QStringLiteral("%1 is %2 x %3 pixels with %4 frames, which needs %5 of memory; %6.")
        .arg(fileName)
        .arg(scan.width)
        .arg(scan.height)
        .arg(scan.frames)
        .arg(amount(need), why);
}

}  // namespace

uint64_t gifDecodingBytes(const GifScan& scan, uint64_t fileBytes) {
    const uint64_t frame = frameBytes(scan), frames = static_cast<uint64_t>(scan.frames) + 1;
    if (frame != 0 && frames > (UINT64_MAX - fileBytes) / frame) return UINT64_MAX;
    return frames * frame + fileBytes;
}

uint64_t gifPeakBytes(const GifScan& scan, uint64_t fileBytes, const GifRoom& room) {
    return plus(gifDecodingBytes(scan, fileBytes), room.beside);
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
    const uint64_t need = gifPeakBytes(scan, fileBytes, room);
    if (need <= room.free.bytes) return {};
    const QString free = amount(room.free.bytes);
    return memorySentence(fileName, scan, need,
                          room.free.byLimit
                              ? QStringLiteral("the memory limit this program runs under leaves %1 free now").arg(free)
                              : QStringLiteral("the system has %1 of memory available now").arg(free));
}

QString gifOutOfMemory(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room) {
    return memorySentence(fileName, scan, gifPeakBytes(scan, fileBytes, room),
                          QStringLiteral("the memory ran out while it was read"));
}

}  // namespace lv
