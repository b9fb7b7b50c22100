#pragma once
// The host bracket around a run (a transition, the undo store, a slot's save or load): the lock and the
// busy pointer at the start, the status display, pointer and lock released at the end. The release also
// happens when the run fails part-way, so a failed run never leaves the host locked, the pointer busy or
// the status shown.
#include "core/InputBlock.h"
#include "host/HostObject.h"

namespace lv {

// What a run calls at its two ends.
struct BracketStyle {
    bool lock = true;                  // Quo_Lock, Quo_ChangePointer(11) ... Quo_RestorePointer, Quo_Unlock
    bool refreshBeforeClose = false;   // Quo_Refresh first at the end
    bool statusZero = false;           // quo_status(0) before the status display closes
    bool statusClose = true;           // quo_StatusClose at the end
    bool progressZero = false;         // Quo_SetProgress(0) instead of the status display
    bool refreshAtEnd = false;         // Quo_Refresh as the very last call
};

inline constexpr BracketStyle kFullBracket{};
// A run that calls nothing around itself: no lock, no pointer, no status display to close.
inline constexpr BracketStyle kNoBracket{.lock = false, .statusClose = false};
// A run that calls nothing around itself but redraws the host once at its end.
inline constexpr BracketStyle kRefreshOnlyBracket{.lock = false, .statusClose = false, .refreshAtEnd = true};
// A run that shows its progress in the host's bar: the bar cleared at the end instead of the status display
// closed (the undo store, the slot panel, the slides and pushes, the threshold mask).
inline constexpr BracketStyle kProgressBarBracket{.statusClose = false, .progressZero = true};

class RunBracket {
public:
    RunBracket(HostObject& host, BracketStyle style);
    ~RunBracket();
    RunBracket(const RunBracket&) = delete;
    RunBracket& operator=(const RunBracket&) = delete;

    // The closing calls, in order, made once; each is made even when an earlier one fails, and the first
    // failure is thrown afterwards. A run that fails makes them from the destructor, closes the status
    // display whatever the style, and throws nothing.
    void close();

    // The end of a run refused before its first frame: only the pointer and the lock go back.
    void release();

private:
    enum class Ending { Closed, Failed, Refused };
    void closing(Ending how);
    InputBlock input_;  // every run drops the input that comes while it holds the host
    HostObject& host_;
    BracketStyle style_;
    bool closed_ = false;
};

}  // namespace lv
