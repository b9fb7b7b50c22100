#pragma once
// The text of a converter script: a POSIX sh script that runs its converter lines in order, "$1" standing for
// the converter, skips the lines after a failed one and tells the program, a line on the script's standard
// output, that each line has ended; then removes its temporary files, itself last, and exits non-zero when a
// line failed. Lines started ahead are handed to a single run of the converter that serves them (convert
// -serve). ConverterScript.h runs it.
#include <QString>
#include <QStringList>

namespace lv {

class ScriptText {
public:
    // `name`: the script's own file, removed last.
    explicit ScriptText(QString name);

    // A converter line, "$1" standing for the converter: `"$1" -delay 10 temp?.bmp out.gif`. It runs once
    // the lines before it have ended, and the line started ahead as `after` too.
    void addLine(const QString& converterLine, int after = -1);
    // A converter line run beside the others, once the program has called ready() for it (ready() is called
    // for these lines in their order, each once the file it reads is written). Its number, counted from 0, is
    // what a later line waits for. A failed ahead line keeps those not yet run from running. A script with
    // lines ahead is served by a single run of the converter (convert -serve), which takes all its lines.
    int addAhead(const QString& converterLine);
    // A closing deletion, by name or pattern relative to the script's folder; the script's own comes last by itself.
    void addRemoval(const QString& pattern);
    QString text() const;

    const QString& name() const { return name_; }
    // Whether the script hands its lines to a serving converter: it has lines started ahead.
    bool served() const { return !ahead_.isEmpty(); }

private:
    QString name_;
    QStringList lines_, removals_, ahead_;
};

}  // namespace lv
