#pragma once
// Running the converter's scripts (their text: ScriptText.h). A run writes its script into its folder and starts
// it there as `/bin/sh <script> <converter>`: the converter's path reaches the script only as "$1", every
// other file is named relative to that folder, and no path the user chose ever appears in it. The program's own
// working folder never changes.
//
// Waiting blocks on the calling thread (no event loop runs meanwhile) until the temporary folder changes or
// the script ends; what a wait waits for is checked again only then. A script has no limit of time while it
// works; one that changes nothing in the folder (no file made, written or removed) for converterIdleLimitMs()
// is ended with its converter.
#include "core/RunBracket.h"
#include "exchange/ScriptText.h"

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

// What the user is told of a converter ended by a signal: "the converter stopped before it finished: it was
// ended by signal 9 (killed)".
QString stoppedBySignal(int signal);

// Whether a file in dir matches the name or wildcard pattern ("temp*.bmp"); letter case counts.
bool anyFile(const QString& dir, const QString& pattern);
void removeFiles(const QString& dir, const QString& pattern);

// The temporary files of one run in its folder, by name or pattern, and the converter's unfinished outputs of
// them ("<name>.part<number>"). What an earlier run left under these names is not data: they are removed when
// the run starts, and again when it ends, however it ends.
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

class ConverterScript : public ScriptText {
public:
    ConverterScript(QString dir, QString name);
    ~ConverterScript();  // ends a script that still runs, with its converter
    ConverterScript(const ConverterScript&) = delete;
    ConverterScript& operator=(const ConverterScript&) = delete;

    // Writes the script and starts it; false (see error()) when it cannot be written or started.
    bool start(const QString& converter);
    // Lets the next line started ahead run.
    void ready();
    // Before start(): the converter tells each frame it writes to an output (framesWritten()).
    void followFrames() { followFrames_ = true; }
    // Waits until done() holds (true), or the script has ended or stood idle too long first (false; an idle
    // one has been ended). done() is asked at the start, and again whenever the temporary folder has changed
    // and when the script has ended.
    bool waitFor(const std::function<bool()>& done);
    // Waits for the script's end: true when it ran through and every converter line succeeded.
    bool finish();
    // How many of the lines added by addLine have ended (run or skipped), as far as the script has told.
    int linesEnded();
    // With followFrames(): how many frames the line running has written to its output, as far as it has told.
    int framesWritten();
    // Why the script failed: the first line the converter (or the shell) wrote to its error output, or a
    // line of the program's own when it could not start, stood idle too long or was ended by a signal.
    QString error() const { return error_; }

private:
    class FolderWatch;

    void collectErrors(bool ended);
    // Takes in what the script has written on its output; true when it told anything new.
    bool readOutput();
    void end();  // the script's whole process group
    void closeChannels();
    static constexpr int kChannels = 5;

    QString dir_;
    int readyChannel_ = -1;  // the program's end
    QProcess process_;
    std::unique_ptr<FolderWatch> watch_;
    bool started_ = false, idle_ = false, followFrames_ = false;
    QByteArray pending_, output_;
    QString error_;
    int linesEnded_ = 0, framesWritten_ = 0;
};

}  // namespace lv
