#pragma once
// The dialog's controls as they stood when "Apply" started. Procedures that take their range or their
// options from the dialog read this instead of the live widgets, which stay untouched during a run.
#include <QString>
#include <cstdint>

namespace lv {

struct RunSnapshot {
    int32_t startIndex = -1;  // selected index of cboFrameStart (-1: none)
    int32_t endIndex = -1;    // selected index of cboFrameEnd
    QString startText, endText;
    QString toggle;           // the direction caption
    int32_t kindIndex = -1;   // the kind list's index, or the option set (-1: none)
    QString kindText;
    int16_t hSize = 2, vSize = 2;  // stripe sizes, kept doubled

    // The lists of plain mode hold "0" to the last frame, so an index is its frame number.
    static RunSnapshot forRange(int32_t first, int32_t last) {
        RunSnapshot s;
        s.startIndex = first;
        s.endIndex = last;
        s.startText = QString::number(first);
        s.endText = QString::number(last);
        return s;
    }
};

}  // namespace lv
