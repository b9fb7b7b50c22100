#include "core/ReplacingFile.h"

#include "core/LeftBehind.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <thread>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

WriteHook& hook() {
    static WriteHook h;
    return h;
}

LetGoHook& letGoHook() {
    static LetGoHook h;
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

// A file with no write bit is the user's word that it stays, so it binds root too; otherwise what the system
// lets this user do decides.
bool isReadOnly(const QByteArray& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & 0222) == 0) return true;
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

// Closing the last hold on a replaced file frees its blocks, which takes a while for a large one: done on a thread
// of its own. Should no thread be had, the closing is done here.
void letGo(std::vector<int> replaced) {
    if (replaced.empty()) return;
    if (letGoHook()) {
        letGoHook()(std::move(replaced));
        return;
    }
    try {
        std::thread([held = replaced] {
            for (const int fd : held) ::close(fd);
        }).detach();
    } catch (...) {
        for (const int fd : replaced) ::close(fd);
    }
}

bool isNumber(const QByteArray& s) {
    return !s.isEmpty() && s.size() <= 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The unfinished files that killed copies left beside target: "<name>.part<pid>-<n>", nothing else.
void clearLeftBeside(const QByteArray& target, const QString& folder) {
    const QByteArray prefix = target.mid(target.lastIndexOf('/') + 1) + ".part";
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (!name.startsWith(prefix)) continue;
        const QList<QByteArray> pidAndCount = name.mid(prefix.size()).split('-');
        if (pidAndCount.size() != 2 || !isNumber(pidAndCount[0]) || !isNumber(pidAndCount[1])) continue;
        removeIfLeftBehind(folder + '/' + QFile::decodeName(name), static_cast<pid_t>(pidAndCount[0].toLongLong()));
    }
    ::closedir(dir);
}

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
    const QByteArray target = QFile::encodeName(followLinks(path));
    struct stat st = {};
    const bool readOnly = ::stat(target.constData(), &st) == 0 && isReadOnly(target, st);
    return readOnly ? readOnlyWords(path) : QString();
}

ReplacingFile::ReplacingFile(const QString& path) : path_(path) {
    const QString target = followLinks(path);
    target_ = QFile::encodeName(target);
    folder_ = QFileInfo(target).absolutePath();
    struct stat st = {};
    const bool exists = ::stat(target_.constData(), &st) == 0;
    if (exists && isReadOnly(target_, st)) throw WriteError(path_, readOnlyWords(path_));
    if (exists && S_ISDIR(st.st_mode))
        throw WriteError(path_, QStringLiteral("%1 is a folder").arg(QFileInfo(path_).fileName()));
    if (exists && !S_ISREG(st.st_mode)) {
        // A device (or a pipe, which must not wait for its reader here) keeps its place: written straight in.
        fd_ = ::open(target_.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) fail(errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }
    clearLeftBeside(target_, folder_);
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
    // Held while it is written: what a killed copy left is known by its free lock (core/LeftBehind.h).
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (exists) ::fchmod(fd_, st.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (held_ >= 0) ::close(held_);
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
    struct stat st = {};
    if (::fstat(fd_, &st) == 0) identity_ = Identity::of(st);
    const int closed = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (synced) fail(synced);
    if (closed) fail(closed);
}

ReplacingFile::Identity ReplacingFile::Identity::of(const struct ::stat& st) {
    return {st.st_size, st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void ReplacingFile::place() { placeTogether({this}); }

void ReplacingFile::rename() {
    if (placed_) return;
    finish();
    if (!part_.isEmpty()) {
        // Held so that the rename does not free the old file's blocks (O_PATH: a file the user may not read too).
        held_ = ::open(target_.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (::rename(part_.constData(), target_.constData()) != 0) fail(errno);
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

void placeTogether(const std::vector<ReplacingFile*>& files) {
    for (ReplacingFile* f : files) f->finish();
    for (ReplacingFile* f : files) f->rename();
    for (ReplacingFile* f : files) syncFolder(QFile::encodeName(f->folder_));
    std::vector<int> replaced;
    for (ReplacingFile* f : files)
        if (f->held_ >= 0) replaced.push_back(std::exchange(f->held_, -1));
    letGo(std::move(replaced));
}

void setWriteHook(WriteHook h) { hook() = std::move(h); }

void setLetGoHook(LetGoHook h) { letGoHook() = std::move(h); }

}  // namespace lv
