#include "exchange/OutputFile.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            if (k == 0) errno = ENOSPC;
            return false;
        }
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

// Copies in to out; 0 or the errno value of the first failure. A failed read is told as -1 (the converter's
// file, not the user's disk).
int copyBytes(int in, int out) {
    static constexpr size_t kBlock = 1 << 20;
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;) {
        const ssize_t n = ::read(in, block.get(), kBlock);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) return ::fsync(out) == 0 ? 0 : errno;
        if (!writeAll(out, block.get(), static_cast<size_t>(n))) return errno;
    }
}

}  // namespace

QString writeFailure(int error, const QString& folder) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("no permission to write in %1").arg(folder);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder %1 no longer exists").arg(folder);
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString placeOutput(const QString& from, const QString& to) {
    const QFileInfo link(to);
    const QString target = link.isSymLink() ? link.symLinkTarget() : to;
    const QString folder = QFileInfo(target).absolutePath();
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return QStringLiteral("the converter wrote no file");
    // A name of its own beside the target, unique among the program's copies and runs.
    static std::atomic<unsigned> count{0};
    QByteArray part;
    int out = -1;
    do {
        part = QFile::encodeName(target) + ".part" + QByteArray::number(::getpid()) + "-" + QByteArray::number(count++);
        out = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (out < 0 && errno == EEXIST);
    int error = out < 0 ? errno : 0;
    if (!error) {
        struct stat st = {};
        if (::stat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(out, st.st_mode & 07777);
        error = copyBytes(in, out);
        if (::close(out) != 0 && !error) error = errno;
        if (!error && ::rename(part.constData(), QFile::encodeName(target).constData()) != 0) error = errno;
        if (error) ::unlink(part.constData());
    }
    ::close(in);
    if (error < 0) return QStringLiteral("the converter's file could not be read");
    return error ? writeFailure(error, folder) : QString();
}

}  // namespace lv
