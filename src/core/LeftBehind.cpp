/*
 * Tells whether a writer has ended from kill and /proc, and removes what it left only under a
 * non-blocking flock.
 */
#include "core/LeftBehind.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lv {

bool processAlive(pid_t pid) {
    // EPERM means the process exists but may not be signalled, so it counts as alive.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // When /proc cannot be read, the process counts as alive, so nothing is removed while in
    // doubt.
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray s = stat.readAll();
    const qsizetype end = s.lastIndexOf(')');  // the state follows the name, which may hold anything
    return end < 0 || s.mid(end + 2, 1) != "Z";
}

void removeIfLeftBehind(const QString& path, pid_t writer) {
    if (processAlive(writer)) return;
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(p.constData());
    ::close(fd);
}

}  // namespace lv
