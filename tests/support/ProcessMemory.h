#pragma once
// What the process holds and may take, as the memory tests and benchmarks measure and cap it: the figures of
// /proc/self/status, its high-water mark started afresh, and a cap on its address space.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <sys/resource.h>

namespace lvtest {

// A field of /proc/self/status, in bytes ("VmSize", "VmRSS", "VmHWM").
inline uint64_t statusBytes(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(field), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(f.readAll())).captured(1).toULongLong() * 1024;
}

// Starts the high-water mark (VmHWM) afresh at what the process holds now; false where the system does not let it.
inline bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The address space the process may have from now on; RLIM_INFINITY lifts the cap.
inline void capAddressSpace(rlim_t bytes) {
    rlimit r{};
    getrlimit(RLIMIT_AS, &r);
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_AS, &r);
}

}  // namespace lvtest
