#pragma once
// How every transition procedure is called: one direction type for the whole program, the dialog's
// controls as they stood when "Apply" started, and the two call shapes, plain and stored.
#include <QString>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

namespace lv {

class PictureBox;

// The direction toggle: the frames turn into the source (To) or come out of it (From).
enum class Direction { To, From };

// The dialog's controls when "Apply" started. Procedures that take their range or their options from the
// dialog read this instead of the live widgets, which stay untouched during a run.
struct RunSnapshot {
    int32_t startIndex = -1;  // selected index of cboFrameStart (-1: none)
    int32_t endIndex = -1;    // selected index of cboFrameEnd
    Direction direction = Direction::To;
    int32_t kindIndex = -1;   // the kind list's index, or the option set (-1: none)
    QString kindText = {};
    PictureBox* surface = nullptr;  // the dialog's box that a run draws on and reads back (none: the run's own)

    // The dialog's own settings by control name: a check box's value (0 unticked, 1 ticked), a slider's
    // position, a list's selected index and its text, the index chosen in an option array (-1: none), a
    // text box's text.
    std::map<QString, int32_t> values = {};
    std::map<QString, QString> texts = {};
    // A control the dialog does not have is a programming error.
    int32_t value(const QString& control) const { return find(values, control); }
    QString text(const QString& control) const { return find(texts, control); }

    // The lists of plain mode hold "0" to the last frame, so an index is its frame number.
    static RunSnapshot forRange(int32_t first, int32_t last) { return {.startIndex = first, .endIndex = last}; }

private:
    template <class T>
    static T find(const std::map<QString, T>& m, const QString& control) {
        const auto it = m.find(control);
        if (it == m.end()) throw std::out_of_range("the dialog has no control " + control.toStdString());
        return it->second;
    }
};

// A source that is not a stored animation: the range as the frame lists give it (in plain mode they hold "0" to
// the last frame, so an entry's text is its index), the source's text.
struct PlainCall {
    PlainCall(int32_t first, int32_t last, QString source, RunSnapshot snapshot = {})
        : first(first), last(last), source(std::move(source)), snapshot(std::move(snapshot)) {}
    int32_t first, last;
    QString source;
    RunSnapshot snapshot;
};

// A stored source: the first frame (To) or the last (From) as the shown list's text gives it, and the slot.
struct StoredCall {
    StoredCall(int32_t frame, int16_t slot, RunSnapshot snapshot = {})
        : frame(frame), slot(slot), snapshot(std::move(snapshot)) {}
    int32_t frame;
    int16_t slot;
    RunSnapshot snapshot;
};

// The procedures that tests and the panel call by name.
using PlainProcedure = void (*)(const PlainCall&);
using StoredProcedure = void (*)(const StoredCall&);

}  // namespace lv
