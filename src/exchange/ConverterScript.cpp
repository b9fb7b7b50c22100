#include "exchange/ConverterScript.h"

#include "host/HostObject.h"
#include "quorvelle/RunHold.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace lv {

namespace {

// Ten minutes: the longest exports (one converter call per frame and another that rewrites the whole
// output each time) take minutes for a few hundred frames.
int& timeLimit() {
    static int ms = 600000;
    return ms;
}

constexpr int kPollMs = 10;
constexpr int kEndWaitMs = 5000;
constexpr int kFirstErrorMax = 4096;

const QDir::Filters kFiles = QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive;

}  // namespace

int converterTimeLimitMs() { return timeLimit(); }
void setConverterTimeLimitMs(int ms) { timeLimit() = ms; }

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
    for (const QString& p : patterns_) removeFiles(dir_, p);
}

ConverterScript::ConverterScript(QString dir, QString name) : dir_(std::move(dir)), name_(std::move(name)) {}

ConverterScript::~ConverterScript() {
    if (process_.state() != QProcess::NotRunning) end();
}

void ConverterScript::addLine(const QString& converterLine) { lines_ << converterLine; }

void ConverterScript::addRemoval(const QString& pattern) { removals_ << pattern; }

QString ConverterScript::text() const {
    QString s = QStringLiteral(
        "#!/bin/sh\n"
        "# Written for one run of the program; \"$1\" is the converter. After a failed line the others are\n"
        "# skipped, the temporary files still go, and the exit status tells the failure.\n"
        "failed=0\n"
        "run() { if [ \"$failed\" = 0 ]; then \"$@\" || failed=1; fi; }\n");
    for (const QString& line : lines_) s += QStringLiteral("run ") + line + u'\n';
    for (const QString& r : removals_) s += QStringLiteral("rm -f -- ") + r + u'\n';
    s += QStringLiteral("rm -f -- ") + name_ + u'\n';
    s += QStringLiteral("exit \"$failed\"\n");
    return s;
}

bool ConverterScript::start(const QString& converter) {
    QFile file(dir_ + u'/' + name_);
    const QByteArray bytes = text().toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        error_ = QStringLiteral("cannot write the script ") + file.fileName();
        return false;
    }
    file.close();
    process_.setProgram(QStringLiteral("/bin/sh"));
    process_.setArguments({name_, converter});
    process_.setWorkingDirectory(dir_);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own, so that ending the script ends the converter it started as well.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    deadline_ = QDateTime::currentMSecsSinceEpoch() + timeLimit();
    process_.start();
    if (!process_.waitForStarted(kEndWaitMs)) {
        error_ = QStringLiteral("cannot start the script: ") + process_.errorString();
        QFile::remove(file.fileName());
        return false;
    }
    started_ = true;
    return true;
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
    for (;;) {
        if (done()) return true;
        if (process_.state() == QProcess::NotRunning) return done();
        if (QDateTime::currentMSecsSinceEpoch() >= deadline_) {
            end();
            timedOut_ = true;
            error_ = QStringLiteral("the converter did not finish within %1 seconds").arg(timeLimit() / 1000.0);
            return false;
        }
        process_.waitForFinished(kPollMs);
        quorvelle::RunHold::paintWindows();
        collectErrors(false);
    }
}

bool ConverterScript::finish() {
    if (!started_) return false;
    waitFor([] { return false; });
    if (timedOut_) return false;
    collectErrors(true);
    if (process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0) return true;
    if (error_.isEmpty())
        error_ = QStringLiteral("the converter failed (exit status %1)").arg(process_.exitCode());
    return false;
}

void ConverterScript::end() {
    const qint64 pid = process_.processId();
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process_.waitForFinished(kEndWaitMs);
}

}  // namespace lv
