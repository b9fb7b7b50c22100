#include "core/ReplacingFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

WriteHook& hook() {
    static WriteHook h;
    return h;
}

// The file a path stands for: the rename replaces the file a link points to, never the link.
QString followLinks(const QString& path) {
    QString p = path;
    for (int i = 0; i < 40; ++i) {
        const QFileInfo f(p);
        if (!f.isSymLink()) break;
        p = f.symLinkTarget();
    }
    return p;
}

bool isReadOnly(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

QString readOnlyWords(const QString& path) {
    return QStringLiteral("%1 is read-only").arg(QFileInfo(path).fileName());
}

// The rename itself reaches the disk with its folder; a folder that cannot say so loses nothing written.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the n bytes at data in pieces of at most 1 GiB: 0, or the errno value of the failure (a disk that takes
// nothing more is full). before(done, count) may fail a piece with an errno value before it is written.
int writeAll(int fd, const char* data, qint64 n, const std::function<int(qint64 done, qint64 count)>& before = {}) {
    for (qint64 done = 0; done < n;) {
        const qint64 count = std::min<qint64>(n - done, qint64(1) << 30);
        if (before)
            if (const int e = before(done, count)) return e;
        const ssize_t k = ::write(fd, data + done, static_cast<size_t>(count));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return k == 0 ? ENOSPC : errno;
        done += k;
    }
    return 0;
}

}  // namespace

WriteError::WriteError(const QString& path, const QString& reason)
    : FileError(QStringLiteral("%1: %2\n%3").arg(QLatin1String(kErrorWritingFile), path, reason).toStdString()),
      path_(path),
      reason_(reason) {}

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

QString readOnlyRefusal(const QString& path) {
    struct stat st = {};
    const bool readOnly = ::stat(QFile::encodeName(followLinks(path)).constData(), &st) == 0 && isReadOnly(st);
    return readOnly ? readOnlyWords(path) : QString();
}

ReplacingFile::ReplacingFile(const QString& path) : path_(path) {
    const QString target = followLinks(path);
    target_ = QFile::encodeName(target);
    folder_ = QFileInfo(target).absolutePath();
    struct stat st = {};
    const bool exists = ::stat(target_.constData(), &st) == 0;
    if (exists && isReadOnly(st)) throw WriteError(path_, readOnlyWords(path_));
    if (exists && S_ISDIR(st.st_mode))
        throw WriteError(path_, QStringLiteral("%1 is a folder").arg(QFileInfo(path_).fileName()));
    if (exists && !S_ISREG(st.st_mode)) {
        // A device (or a pipe, which must not wait for its reader here) keeps its place: written straight in.
        fd_ = ::open(target_.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) fail(errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }
    // A name of its own beside the target, unique among the program's copies and runs.
    static std::atomic<unsigned> count{0};
    do {
        part_ = target_ + ".part" + QByteArray::number(::getpid()) + '-' + QByteArray::number(count++);
        fd_ = ::open(part_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EEXIST);
    if (fd_ < 0) {
        part_.clear();
        fail(errno);
    }
    // Held while it is written: what a killed copy left is known by its free lock (core/ExportFolder.h).
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (exists) ::fchmod(fd_, st.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_ && !part_.isEmpty()) ::unlink(part_.constData());
}

void ReplacingFile::fail(int error) const { throw WriteError(path_, writeFailure(error, folder_)); }

void ReplacingFile::write(const char* data, qint64 n) {
    if (fd_ < 0) fail(EBADF);
    const int error = writeAll(fd_, data, n, [this](qint64 done, qint64 count) {
        return hook() ? hook()(path_, written_ + done, count) : 0;
    });
    if (error) fail(error);
    written_ += n;
}

void ReplacingFile::finish() {
    if (fd_ < 0) return;
    // A device takes no sync; what it refused was told by the writes.
    const int synced = ::fsync(fd_) == 0 || part_.isEmpty() ? 0 : errno;
    const int closed = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (synced) fail(synced);
    if (closed) fail(closed);
}

void ReplacingFile::rename(bool sync) {
    if (placed_) return;
    finish();
    if (!part_.isEmpty()) {
        if (::rename(part_.constData(), target_.constData()) != 0) fail(errno);
        if (sync) syncFolder(QFile::encodeName(folder_));
    }
    placed_ = true;
}

void writeWorkingFile(const QString& path, const char* data, qint64 n) {
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw WriteError(path, writeFailure(errno, folder));
    int error = writeAll(fd, data, n);
    if (::close(fd) != 0 && !error) error = errno;
    if (error) throw WriteError(path, writeFailure(error, folder));
}

void placeTogether(std::initializer_list<ReplacingFile*> files) {
    for (ReplacingFile* f : files) f->finish();
    for (ReplacingFile* f : files) f->rename(false);
    for (ReplacingFile* f : files) syncFolder(QFile::encodeName(f->folder_));
}

void setWriteHook(WriteHook h) { hook() = std::move(h); }

}  // namespace lv
