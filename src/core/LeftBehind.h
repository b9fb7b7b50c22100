#pragma once
// What a copy of the program that was killed part-way left behind it: a working folder, an unfinished file
// beside a name. Such a thing belongs to a copy by the process id in its name and is held (flock) by that copy
// while it works; it may go once that process has ended and nobody holds its lock.
#include <QString>
#include <sys/types.h>

namespace lv {

// Whether the process runs (one that has ended but not been waited for yet counts as gone).
bool processAlive(pid_t pid);

// Removes the file at path, which the copy `writer` made, when that copy has ended and nobody holds the file's
// lock. A link at path is never followed.
void removeIfLeftBehind(const QString& path, pid_t writer);

}  // namespace lv
