#pragma once
// The converter's scripts. A run writes a POSIX sh script into TempDir and starts it there as
// `/bin/sh <script> <converter>`: the converter's path reaches the script only as "$1", every other file is
// named relative to TempDir, and no path the user chose ever appears in it. Each converter line goes
// through `run`, which skips the lines after a failed one; the script then removes its temporary files,
// itself last, and exits non-zero when a line failed. The program's own working folder never changes.
//
// Waiting polls with a short sleep on the calling thread; no event loop runs meanwhile. A script has a
// bounded time from its start: past it, the script and its converter are ended.
#include "core/RunBracket.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace lv {

class HostObject;

// Every converter run clears the host's progress display however it ends.
inline constexpr BracketStyle kProgressOnly{.lock = false, .statusClose = false, .progressZero = true};

// How long one script may run, in milliseconds. Tests shorten it.
int converterTimeLimitMs();
void setConverterTimeLimitMs(int ms);

// The converter: the link "convert" in the host's application folder.
QString converterPath(HostObject& host);

// Whether a file in dir matches the name or wildcard pattern ("temp*.bmp"); letter case counts.
bool anyFile(const QString& dir, const QString& pattern);
void removeFiles(const QString& dir, const QString& pattern);

// The temporary files of one run in TempDir, by name or pattern. What an earlier run left under these
// names is not data: they are removed when the run starts, and again when it ends, however it ends.
class RunFiles {
public:
    RunFiles(QString dir, QStringList patterns);
    ~RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    void remove() const;

private:
    QString dir_;
    QStringList patterns_;
};

class ConverterScript {
public:
    ConverterScript(QString dir, QString name);
    ~ConverterScript();  // ends a script that still runs, with its converter
    ConverterScript(const ConverterScript&) = delete;
    ConverterScript& operator=(const ConverterScript&) = delete;

    // A converter line, "$1" standing for the converter: `"$1" -delay 10 temp?.bmp out.gif`.
    void addLine(const QString& converterLine);
    // A closing deletion, by name or pattern relative to TempDir; the script's own comes last by itself.
    void addRemoval(const QString& pattern);
    QString text() const;

    // Writes the script and starts it; false (see error()) when it cannot be written or started.
    bool start(const QString& converter);
    // Polls until done() holds (true), or the script has ended or run out of time first (false; one out of
    // time has been ended).
    bool waitFor(const std::function<bool()>& done);
    // Waits for the script's end: true when it ran through and every converter line succeeded.
    bool finish();
    // Why the script failed: the first line the converter (or the shell) wrote to its error output, or a
    // line of the program's own when it could not start or ran out of time.
    QString error() const { return error_; }

private:
    void collectErrors(bool ended);
    void end();  // the script's whole process group

    QString dir_, name_;
    QStringList lines_, removals_;
    QProcess process_;
    qint64 deadline_ = 0;
    bool started_ = false, timedOut_ = false;
    QByteArray pending_;
    QString error_;
};

}  // namespace lv
