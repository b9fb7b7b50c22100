#include "exchange/ConverterScript.h"

#include "host/HostObject.h"
#include "quorvelle/RunHold.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace lv {

namespace {

int& idleLimit() {
    static int ms = 120000;
    return ms;
}

// The longest a wait sleeps before it looks at the script again when the folder stays quiet.
constexpr int kTickMs = 100;
constexpr int kEndWaitMs = 5000;
constexpr int kFirstErrorMax = 4096;

const QDir::Filters kFiles = QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive;

}  // namespace

int converterIdleLimitMs() { return idleLimit(); }
void setConverterIdleLimitMs(int ms) { idleLimit() = ms; }

// The changes in one folder (files made, written, moved or removed), as the kernel reports them.
class ConverterScript::FolderWatch {
public:
    explicit FolderWatch(const QString& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        constexpr uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
        if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(dir).constData(), kChanges) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Whether the folder's changes can be followed; without it every tick counts as a change.
    bool works() const { return fd_ >= 0; }
    // Sleeps until the folder changes or ms have passed; true when it changed.
    bool changed(int ms) {
        if (fd_ < 0) {
            QThread::msleep(static_cast<unsigned long>(ms));
            return true;
        }
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, ms);
        bool any = false;
        alignas(inotify_event) char events[4096];
        while (::read(fd_, events, sizeof events) > 0) any = true;
        return any;
    }

private:
    int fd_;
};

QString converterPath(HostObject& host) { return host.Quo_GetAppDir() + QStringLiteral("/convert"); }

bool anyFile(const QString& dir, const QString& pattern) {
    if (!pattern.contains(u'*') && !pattern.contains(u'?')) return QFileInfo::exists(dir + u'/' + pattern);
    return !QDir(dir).entryList({pattern}, kFiles).isEmpty();
}

void removeFiles(const QString& dir, const QString& pattern) {
    const QDir d(dir);
    for (const QString& name : d.entryList({pattern}, kFiles)) QFile::remove(d.filePath(name));
}

RunFiles::RunFiles(QString dir, QStringList patterns) : dir_(std::move(dir)), patterns_(std::move(patterns)) {
    remove();
}

RunFiles::~RunFiles() { remove(); }

void RunFiles::remove() const {
    // with what a converter stopped midway left of each (its name, ".part" and a number)
    for (const QString& p : patterns_) {
        removeFiles(dir_, p);
        removeFiles(dir_, p + QStringLiteral(".part*"));
    }
}

ConverterScript::ConverterScript(QString dir, QString name) : ScriptText(std::move(name)), dir_(std::move(dir)) {}

ConverterScript::~ConverterScript() {
    if (process_.state() != QProcess::NotRunning) end();
    closeChannels();
}

bool ConverterScript::start(const QString& converter) {
    QFile file(dir_ + u'/' + name());
    const QByteArray bytes = text().toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        error_ = QStringLiteral("cannot write the script ") + file.fileName();
        return false;
    }
    file.close();
    // The channels of a served script (3 to 7 in it): the pipe on which the server tells the ends of the lines
    // sent ahead (read at 3, written at 4), the socket on which the program says them ready (5 the server's
    // end), and the socket on which the script hands the server its lines (6 its end, 7 the server's). The
    // program's ends and these lie at 10 and above until the script gets them.
    std::array<int, kChannels> channels;
    channels.fill(-1);
    bool made = true;
    const auto high = [&made](int fd) {
        const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
        ::close(fd);
        made = made && moved >= 0;
        return moved;
    };
    const auto pair = [&](int type, int& a, int& b) {
        int ends[2];
        if (!made ||
            (type == 0 ? ::pipe2(ends, O_CLOEXEC) : ::socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, ends)) != 0) {
            made = false;
            return;
        }
        a = high(ends[0]);
        b = high(ends[1]);
    };
    const bool served = this->served();
    if (served) {
        pair(0, channels[0], channels[1]);
        pair(SOCK_STREAM, channels[2], readyChannel_);
        pair(SOCK_STREAM, channels[3], channels[4]);
    }
    const auto closeScriptEnds = [&] {
        for (int& fd : channels)
            if (fd >= 0) ::close(std::exchange(fd, -1));
    };
    if (!made) {
        error_ = QStringLiteral("cannot make the script's channels: ") + QString::fromLocal8Bit(std::strerror(errno));
        closeScriptEnds();
        closeChannels();
        QFile::remove(file.fileName());
        return false;
    }
    process_.setProgram(QStringLiteral("/bin/sh"));
    process_.setArguments({name(), converter});
    process_.setWorkingDirectory(dir_);
    process_.setStandardInputFile(QProcess::nullDevice());
    if (followFrames_) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CONVERT_REPORT_FRAMES"), QStringLiteral("1"));
        process_.setProcessEnvironment(env);
    }
    // A group of its own, so that ending the script ends the converter it started as well.
    process_.setChildProcessModifier([channels, count = served ? kChannels : 0] {
        ::setpgid(0, 0);
        for (int i = 0; i < count; ++i) ::dup2(channels[static_cast<size_t>(i)], 3 + i);
    });
    watch_ = std::make_unique<FolderWatch>(dir_);
    process_.start();
    closeScriptEnds();
    if (!process_.waitForStarted(kEndWaitMs)) {
        error_ = QStringLiteral("cannot start the script: ") + process_.errorString();
        closeChannels();
        QFile::remove(file.fileName());
        return false;
    }
    started_ = true;
    return true;
}

void ConverterScript::ready() {
    // A byte for the next line sent ahead; one the script, having ended, no longer reads is lost.
    if (readyChannel_ >= 0) ::send(readyChannel_, "\n", 1, MSG_NOSIGNAL);
}

void ConverterScript::closeChannels() {
    if (readyChannel_ >= 0) ::close(std::exchange(readyChannel_, -1));
}

void ConverterScript::collectErrors(bool ended) {
    const QByteArray data = process_.readAllStandardError();
    if (!error_.isEmpty()) return;
    pending_ += data;
    qsizetype from = 0;
    for (qsizetype nl; (nl = pending_.indexOf('\n', from)) >= 0; from = nl + 1) {
        const QString line = QString::fromLocal8Bit(pending_.mid(from, nl - from)).trimmed();
        if (!line.isEmpty()) {
            error_ = line;
            pending_.clear();
            return;
        }
    }
    pending_.remove(0, from);
    if (ended || pending_.size() > kFirstErrorMax) {
        error_ = QString::fromLocal8Bit(pending_.left(kFirstErrorMax)).trimmed();
        pending_.clear();
    }
}

bool ConverterScript::waitFor(const std::function<bool()>& done) {
    if (!started_) return done();
    QElapsedTimer quiet;
    quiet.start();
    for (bool look = true;;) {
        if (look && done()) return true;
        const bool ended = process_.state() == QProcess::NotRunning || process_.waitForFinished(0);
        collectErrors(false);
        if (ended) return done();
        // What the script tells on its output is looked at too; only the folder's changes say it is not idle.
        const bool changed = watch_->changed(kTickMs);
        look = readOutput() || changed;
        if (changed) {
            quiet.restart();
        } else if (watch_->works() && quiet.elapsed() >= idleLimit()) {
            end();
            idle_ = true;
            error_ = QStringLiteral("the converter changed nothing for %1 seconds and was stopped")
                         .arg(idleLimit() / 1000.0);
            return false;
        }
        // The windows get their chance to paint between the looks (input stays held back).
        quorvelle::RunHold::paintWindows();
    }
}

bool ConverterScript::readOutput() {
    // What the script has written so far, read in as the waits look at the script: an empty line for each line
    // ended, and the converter's "frame N" for each frame it has written.
    output_ += process_.readAllStandardOutput();
    qsizetype from = 0;
    for (qsizetype nl; (nl = output_.indexOf('\n', from)) >= 0; from = nl + 1) {
        const QByteArrayView line(output_.constData() + from, nl - from);
        if (line.isEmpty()) {
            ++linesEnded_;
        } else if (line.startsWith("frame ")) {
            bool ok = false;
            const int n = line.sliced(6).toInt(&ok);
            if (ok) framesWritten_ = std::max(framesWritten_, n);
        }
    }
    output_.remove(0, from);
    return from > 0;
}

int ConverterScript::linesEnded() {
    readOutput();
    return linesEnded_;
}

int ConverterScript::framesWritten() {
    readOutput();
    return framesWritten_;
}

bool ConverterScript::finish() {
    if (!started_) return false;
    waitFor([] { return false; });
    if (idle_) return false;
    collectErrors(true);
    if (process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0) return true;
    // The script exits with its converter's status, which the shell gives as 128 and the signal's number for
    // one ended by a signal; the shell's own word for that ("Killed") is no sentence for the user.
    const int signal = process_.exitStatus() == QProcess::CrashExit ? process_.exitCode()
                       : process_.exitCode() > 128                  ? process_.exitCode() - 128
                                                                    : 0;
    if (signal > 0) error_ = stoppedBySignal(signal);
    else if (error_.isEmpty()) error_ = QStringLiteral("the converter failed (exit status %1)").arg(process_.exitCode());
    return false;
}

QString stoppedBySignal(int signal) {
    QString name = QString::fromLocal8Bit(::strsignal(signal));
    if (!name.isEmpty()) name[0] = name[0].toLower();
    return QStringLiteral("the converter stopped before it finished: it was ended by signal %1 (%2)").arg(signal).arg(name);
}

void ConverterScript::end() {
    const qint64 pid = process_.processId();
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process_.waitForFinished(kEndWaitMs);
}

}  // namespace lv
