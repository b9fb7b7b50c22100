#include "gif/FreeMemory.h"

#include "planes/PlaneMemory.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <malloc.h>
#include <new>
#include <optional>
#include <utility>

namespace lv {

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file holding one number; "max" (no limit) and anything else that is no number give none.
std::optional<uint64_t> number(const QString& path) {
    bool ok = false;
    const uint64_t v = contents(path).trimmed().toULongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// MemAvailable in bytes. A kernel without it (before 3.14) reports only MemFree, which leaves out the caches it
// would give up: less than could be taken, never more. Without either, nothing is taken as free.
uint64_t memAvailable(const QString& root) {
    std::optional<uint64_t> free;
    for (const QByteArray& line : contents(root + "/proc/meminfo").split('\n')) {
        const bool available = line.startsWith("MemAvailable:");
        if (!available && !line.startsWith("MemFree:")) continue;
        bool ok = false;
        const uint64_t kb = line.mid(line.indexOf(':') + 1).simplified().split(' ').value(0).toULongLong(&ok);
        if (!ok) continue;
        if (available) return kb * 1024;
        free = kb * 1024;
    }
    return free.value_or(0);
}

// What the limits of a control group and of every group above it leave, the least of them: limit minus usage,
// as read by `left` at each level from `group` (a path below `mount`) up to `mount` itself.
template <class Left>
std::optional<uint64_t> leftUnder(const QString& mount, QString group, Left left) {
    std::optional<uint64_t> least;
    for (;;) {
        const std::optional<uint64_t> here = left(mount + group);
        if (here && (!least || *here < *least)) least = here;
        if (group.isEmpty() || group == "/") return least;
        group = group.left(std::max<qsizetype>(0, group.lastIndexOf('/')));
    }
}

std::optional<uint64_t> limitLeft(std::optional<uint64_t> limit, std::optional<uint64_t> usage) {
    if (!limit || !usage) return std::nullopt;
    return *limit > *usage ? *limit - *usage : 0;
}

// The least any control group of the process leaves, v2 or v1 memory controller, found through the mounts.
std::optional<uint64_t> groupLeft(const QString& root) {
    QString v2, v1;
    for (const QByteArray& line : contents(root + "/proc/self/mounts").split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 4) continue;
        if (f[2] == "cgroup2" && v2.isEmpty()) v2 = QString::fromUtf8(f[1]);
        if (f[2] == "cgroup" && f[3].split(',').contains("memory")) v1 = QString::fromUtf8(f[1]);
    }
    std::optional<uint64_t> least;
    const auto take = [&](std::optional<uint64_t> v) {
        if (v && (!least || *v < *least)) least = v;
    };
    // Lines "id:controllers:path"; v2's has id 0 and no controllers.
    for (const QByteArray& line : contents(root + "/proc/self/cgroup").split('\n')) {
        const QList<QByteArray> f = line.split(':');
        if (f.size() < 3) continue;
        const QString group = QString::fromUtf8(f.mid(2).join(':'));
        if (f[0] == "0" && f[1].isEmpty() && !v2.isEmpty())
            take(leftUnder(root + v2, group, [](const QString& dir) {
                return limitLeft(number(dir + "/memory.max"), number(dir + "/memory.current"));
            }));
        else if (f[1].split(',').contains("memory") && !v1.isEmpty())
            take(leftUnder(root + v1, group, [](const QString& dir) {
                return limitLeft(number(dir + "/memory.limit_in_bytes"), number(dir + "/memory.usage_in_bytes"));
            }));
    }
    return least;
}

FreeMemory runningSystem() { return readFreeMemory(); }

FreeMemorySource g_source = runningSystem;

}  // namespace

FreeMemory readFreeMemory(const QString& root) {
    const QString base = root.endsWith('/') ? root.chopped(1) : root;
    FreeMemory free{memAvailable(base), false};
    if (const std::optional<uint64_t> group = groupLeft(base); group && *group < free.bytes) free = {*group, true};
    return free;
}

void giveBackFreedMemory() noexcept {
    givePlaneBlocksBack();
    malloc_trim(0);
}

FreeMemory freeMemory() {
    giveBackFreedMemory();
    // Where not even the figure can be read for want of memory, none is free.
    try {
        return g_source();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

FreeMemorySource setFreeMemorySource(FreeMemorySource source) {
    return std::exchange(g_source, source ? source : runningSystem);
}

}  // namespace lv
