/*
 * Keeps one private working folder for each running copy under TempDir, held in a process-wide
 * unique_ptr that is built on the first exportFolder call and built again when TempDir changes or
 * the folder is gone. A new Folder first clears TempDir of the run folders and part files of
 * copies that have ended. It then makes its own folder with mkdtemp and holds an exclusive flock
 * on it. When that fails, the path stays empty and the errno is kept for exportFolderError.
 */
#include "core/ExportFolder.h"

#include "core/LeftBehind.h"
#include "host/HostObject.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace lv {

namespace {

const QRegularExpression& runName() {
    static const QRegularExpression re(QStringLiteral("^run-([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    return re;
}

// A copy's folder may go once nobody holds its lock and its process has ended (a folder just made, not yet
// locked, belongs to a process that is alive).
void clearDeadFolders(const QString& tempDir) {
    const QDir base(tempDir);
    for (const QString& name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = runName().match(name);
        // A folder whose pid still runs is skipped without being opened, so a live copy's folder
        // stays, even in the moment before it is locked.
        if (!m.hasMatch() || processAlive(static_cast<pid_t>(m.captured(1).toLongLong()))) continue;
        const QString path = base.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // The non-blocking lock succeeds only when no copy holds the folder; the removal runs
        // while this lock is held, and close releases it afterwards.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) QDir(path).removeRecursively();
        ::close(fd);
    }
}

// What a copy killed while it wrote one of the files TempDir keeps left beside it: the file's name, ".part", the
// writer's process id and a number (core/ReplacingFile.h).
const QRegularExpression& keptPartName() {
    static const QRegularExpression re(QStringLiteral(
        "^(?:AnimUndo\\.dat|AlphaUndo\\.dat|SwapUndo\\.dat|AnimUndo\\.set|AnimSlot [0-3]\\.(?:dat|set)|"
        "AnimThumb [0-3]\\.bmp)"
        "\\.part([0-9]{1,10})-[0-9]{1,10}$"));
    return re;
}

void clearDeadParts(const QString& tempDir) {
    const QDir base(tempDir);
    for (const QString& name : base.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = keptPartName().match(name);
        if (m.hasMatch()) removeIfLeftBehind(base.filePath(name), static_cast<pid_t>(m.captured(1).toLongLong()));
    }
}

class Folder {
public:
    explicit Folder(const QString& tempDir) : base_(tempDir) {
        clearDeadFolders(tempDir);
        clearDeadParts(tempDir);
        QByteArray templ = QFile::encodeName(tempDir + QStringLiteral("/run-%1-XXXXXX").arg(::getpid()));
        // mkdtemp replaces the XXXXXX in templ in place, so afterwards templ holds the name of the
        // folder it made.
        if (!::mkdtemp(templ.data())) {  // mkdtemp makes it 0700
            error_ = errno;
            return;
        }
        lock_ = ::open(templ.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The folder is kept only once it is locked: otherwise it is removed again, path_ stays
        // empty and exportFolder returns an empty path.
        if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            error_ = errno;
            ::rmdir(templ.constData());
            return;
        }
        path_ = QFile::decodeName(templ);
    }
    ~Folder() {
        if (!path_.isEmpty()) QDir(path_).removeRecursively();
        if (lock_ >= 0) ::close(lock_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool serves(const QString& tempDir) const {
        return base_ == tempDir && !path_.isEmpty() && QFileInfo(path_).isDir();
    }
    const QString& path() const { return path_; }
    int error() const { return error_; }

private:
    QString base_, path_;
    int lock_ = -1, error_ = 0;
};

std::unique_ptr<Folder>& current() {
    static std::unique_ptr<Folder> folder;
    return folder;
}

}  // namespace

QString exportFolder(const QString& tempDir) {
    std::unique_ptr<Folder>& f = current();
    if (!f || !f->serves(tempDir)) {
        // Resetting first removes the old folder and releases its lock before the new Folder
        // clears TempDir and makes its own.
        f.reset();
        f = std::make_unique<Folder>(tempDir);
    }
    return f->path();
}

QString exportFolder(HostObject& host) { return exportFolder(host.Quo_GetTempDir()); }

int exportFolderError() { return current() ? current()->error() : 0; }

void closeExportFolder() { current().reset(); }

}  // namespace lv
