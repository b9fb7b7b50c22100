#pragma once
// The converter's scripts. A run writes a POSIX sh script into TempDir and starts it there as
// `/bin/sh <script> <converter>`: the converter's path reaches the script only as "$1", every other file is
// named relative to TempDir, and no path the user chose ever appears in it. Each converter line goes
// through `run`, which skips the lines after a failed one and tells the program, a line on the script's
// standard output, that the line has ended; the script then removes its temporary files, itself last, and
// exits non-zero when a line failed. The program's own working folder never changes.
//
// Waiting blocks on the calling thread (no event loop runs meanwhile) until the temporary folder changes or
// the script ends; what a wait waits for is checked again only then. A script has no limit of time while it
// works; one that changes nothing in the folder (no file made, written or removed) for converterIdleLimitMs()
// is ended with its converter.
#include "core/RunBracket.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace lv {

class HostObject;

// Every converter run clears the host's progress display however it ends.
inline constexpr BracketStyle kProgressOnly{.lock = false, .statusClose = false, .progressZero = true};

// How long a script may go without changing anything in the temporary folder, in milliseconds: two
// minutes. Tests shorten it.
int converterIdleLimitMs();
void setConverterIdleLimitMs(int ms);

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

    // A converter line, "$1" standing for the converter: `"$1" -delay 10 temp?.bmp out.gif`. It runs once
    // the lines before it have ended, and the line started ahead as `after` too.
    void addLine(const QString& converterLine, int after = -1);
    // A converter line run beside the others, once the program has called ready() for it (ready() is called
    // for these lines in their order, each once the file it reads is written). Its number, counted from 0, is
    // what a later line waits for. A failed ahead line keeps those not yet run from running. A script with
    // lines ahead is served by a single run of the converter (convert -serve), which takes all its lines.
    int addAhead(const QString& converterLine);
    // A closing deletion, by name or pattern relative to TempDir; the script's own comes last by itself.
    void addRemoval(const QString& pattern);
    QString text() const;

    // Writes the script and starts it; false (see error()) when it cannot be written or started.
    bool start(const QString& converter);
    // Lets the next line started ahead run.
    void ready();
    // Waits until done() holds (true), or the script has ended or stood idle too long first (false; an idle
    // one has been ended). done() is asked at the start, and again whenever the temporary folder has changed
    // and when the script has ended.
    bool waitFor(const std::function<bool()>& done);
    // Waits for the script's end: true when it ran through and every converter line succeeded.
    bool finish();
    // How many of the lines added by addLine have ended (run or skipped), as far as the script has told.
    int linesEnded();
    // Why the script failed: the first line the converter (or the shell) wrote to its error output, or a
    // line of the program's own when it could not start or stood idle too long.
    QString error() const { return error_; }

private:
    class FolderWatch;

    void collectErrors(bool ended);
    void end();  // the script's whole process group
    void closeChannels();
    static constexpr int kChannels = 5;

    QString dir_, name_;
    QStringList lines_, removals_, ahead_;
    int readyChannel_ = -1;  // the program's end
    QProcess process_;
    std::unique_ptr<FolderWatch> watch_;
    bool started_ = false, idle_ = false;
    QByteArray pending_;
    QString error_;
    int linesEnded_ = 0;
};

}  // namespace lv
