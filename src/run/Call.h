#pragma once
// How every transition procedure is called: one direction type for the whole program, the dialog's
// controls as they stood when "Apply" started, and the two call shapes, plain and stored.
#include <QString>
#include <any>
#include <cstdint>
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
    QString startText = {};   // the lists' selected texts
    QString endText = {};
    Direction direction = Direction::To;
    int32_t kindIndex = -1;   // the kind list's index, or the option set (-1: none)
    QString kindText = {};
    int32_t option = -1;      // the index chosen in the frame's option array (-1: none)
    int32_t useAlpha = 0;     // "Use Alpha?" where the dialog has it: 0 unticked, 1 ticked, 2 greyed
    PictureBox* surface = nullptr;  // the dialog's box that a run draws on and reads back (none: the run's own)

    // What a transition dialog keeps beside its controls for its procedures, which the family's table calls
    // with this snapshot alone (the stripe sizes); a procedure that finds none takes the size its dialog opens
    // with. A dialog's own controls reach its run typed, read from its block (dialog/OwnControls.h).
    std::any own = {};

    // The lists of plain mode hold "0" to the last frame, so an index is its frame number.
    static RunSnapshot forRange(int32_t first, int32_t last) { return {.startIndex = first, .endIndex = last}; }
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
