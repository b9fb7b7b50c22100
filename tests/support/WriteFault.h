#pragma once
// A write of the program's files (core/ReplacingFile.h) that goes wrong part-way, for as long as this object
// lives: the file whose path ends in `name`, at the write that would take it past `after` bytes, meets a full
// disk (that write fails with ENOSPC) or the program is killed there (SIGKILL, for a test run in a child
// process).
#include "core/ReplacingFile.h"

#include <QString>
#include <cerrno>
#include <csignal>

namespace lvtest {

class WriteFault {
public:
    enum Kind { DiskFull, Killed };
    explicit WriteFault(const QString& name, qint64 after = 0, Kind kind = DiskFull) {
        lv::setWriteHook([=](const QString& path, qint64 written, qint64 count) {
            if (!path.endsWith(name) || written + count <= after) return 0;
            if (kind == Killed) ::raise(SIGKILL);
            return ENOSPC;
        });
    }
    ~WriteFault() { lv::setWriteHook({}); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

}  // namespace lvtest
