/*
 * Words the guards' refusals. The size check returns empty when both sides fit. The memory
 * sentences share one form: the file, what it is, the need and a reason. A refusal's reason says
 * whether a process limit or the system sets the free figure.
 */
#include "gif/Refusal.h"

namespace lv {

namespace {

QString needs(const QString& fileName, const QString& what, uint64_t need, const QString& why) {
    return QStringLiteral("%1 is %2, which needs %3 of memory; %4.").arg(fileName, what, memoryAmount(need), why);
}

}  // namespace

QString sizeRefusal(const QString& fileName, int64_t width, int64_t height, int32_t largestWidth,
                    int32_t largestHeight) {
    if (width <= largestWidth && height <= largestHeight) return {};
    return QStringLiteral("%1 is %2 x %3 pixels, larger than the %4 x %5 the host holds.")
        .arg(fileName)
        .arg(width)
        .arg(height)
        .arg(largestWidth)
        .arg(largestHeight);
}

QString memoryAmount(uint64_t bytes) {
    const double b = static_cast<double>(bytes);
    const auto in = [b](double unit, const char* name) {
        return QStringLiteral("%1 %2").arg(b / unit, 0, 'f', 1).arg(name);
    };
    // Decimal units with one place: 999,999 bytes shows as 1000.0 KB, since the switch to MB comes
    // only at 1,000,000 bytes.
    return b < 1e6 ? in(1e3, "KB") : b < 1e9 ? in(1e6, "MB") : in(1e9, "GB");
}

QString memoryRefusal(const QString& fileName, const QString& what, uint64_t need, const FreeMemory& free) {
    // A need equal to the free bytes fits.
    if (need <= free.bytes) return {};
    const QString left = memoryAmount(free.bytes);
    return needs(fileName, what, need,
                 free.byLimit ? QStringLiteral("the memory limit this program runs under leaves %1 free now").arg(left)
                              : QStringLiteral("the system has %1 of memory available now").arg(left));
}

QString memoryRanOut(const QString& fileName, const QString& what, uint64_t need) {
    return needs(fileName, what, need, QStringLiteral("the memory ran out while it was read"));
}

}  // namespace lv
