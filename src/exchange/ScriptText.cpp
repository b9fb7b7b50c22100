/*
 * Collects three lists (ordinary lines, lines started ahead, and removals), and text() assembles
 * the sh script from them. The script has a prologue, helper functions chosen by whether there are
 * ahead lines, the numbered ahead lines, the ordinary lines in order, and then the removals. The
 * script's own deletion comes last, and the script exits with the status held in failed.
 */
#include "exchange/ScriptText.h"

#include <utility>

namespace lv {

ScriptText::ScriptText(QString name) : name_(std::move(name)) {}

void ScriptText::addLine(const QString& converterLine, int after) {
    lines_ << (after >= 0 ? QStringLiteral("await %1; run ").arg(after) : QStringLiteral("run ")) + converterLine;
}

int ScriptText::addAhead(const QString& converterLine) {
    ahead_ << converterLine;
    // Numbers count from 0 in the order of adding: the third call returns 2.
    return static_cast<int>(ahead_.size()) - 1;
}

void ScriptText::addRemoval(const QString& pattern) { removals_ << pattern; }

QString ScriptText::text() const {
    QString s = QStringLiteral(
        "#!/bin/sh\n"
        "# Written for one run of the program; \"$1\" is the converter. After a failed line the others are\n"
        "# skipped, the temporary files still go, and the exit status tells the failure. The end of each line\n"
        "# is told to the program as a line on the standard output.\n"
        "failed=0\n");
    if (ahead_.isEmpty()) {
        s += QStringLiteral("run() { if [ \"$failed\" = 0 ]; then \"$@\" || failed=$?; fi; echo; }\n");
    } else {
        s += QStringLiteral(
            "# \"$1\" runs once and serves the converter lines (see its -serve): each goes to it on channel 6 as\n"
            "# its fields, each ended by a NUL. A line sent ahead runs once the program has said, on channel 5,\n"
            "# that the file it reads is written; its end comes back on channel 3 as \"n status\", which `await n`\n"
            "# reads. A server that is gone has ended: its status is the script's.\n"
            "trap '' PIPE\n"
            "\"$1\" -serve 4 5 7 3<&- 6<&- &\n"
            "server=$!\n"
            "exec 4>&- 5<&- 7<&-\n"
            "send() { printf '%s\\0' \"$@\" >&6 2>/dev/null; }\n"
            "gone() { [ \"$failed\" = 0 ] || return 0; wait \"$server\"; failed=$?; [ \"$failed\" != 0 ] || failed=1; }\n"
            "run() { if [ \"$failed\" = 0 ]; then shift\n"
            "  if send L \"$#\" \"$@\" && read -r s <&6; then [ \"$s\" = 0 ] || failed=1; else gone; fi; fi; echo; }\n"
            "ahead() { n=$1; shift 2; send A \"$n\" \"$#\" \"$@\" || gone; }\n"
            R"(await() { while [ "$failed" = 0 ] && eval "[ -z \"\${ended$1:-}\" ]"; do)"
            "\n"
            R"(  if read -r n s <&3; then eval "ended$n=1"; [ "$s" = 0 ] || failed=1; else gone; fi; done; })"
            "\n");
        // ahead() drops its number and the "$1" before sending, so each ahead line reaches the
        // server under the number its addAhead call returned.
        for (qsizetype n = 0; n < ahead_.size(); ++n) s += QStringLiteral("ahead %1 ").arg(n) + ahead_[n] + u'\n';
    }
    for (const QString& line : lines_) s += line + u'\n';
    // Closing channel 6 tells the server that no lines follow. After a failure the whole process
    // group is killed, with TERM ignored first so the script outlives the kill and still removes
    // its files.
    if (!ahead_.isEmpty()) s += QStringLiteral("exec 6>&-\n[ \"$failed\" = 0 ] || { trap '' TERM; kill 0; }\nwait\n");
    for (const QString& r : removals_) s += QStringLiteral("rm -f -- ") + r + u'\n';
    // The script's own file goes after every other removal.
    s += QStringLiteral("rm -f -- ") + name_ + u'\n';
    s += QStringLiteral("exit \"$failed\"\n");
    return s;
}

}  // namespace lv
