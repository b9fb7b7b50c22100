#pragma once
// The steps of a dialog's "Apply" and the few named orders the dialogs take them in; a dialog that differs from
// its order states the difference as one edit of it, with its reason beside it.
#include <algorithm>
#include <vector>

namespace lv {

// The steps of "Apply", run in the dialog's order. A failed check ends "Apply" there.
enum class ApplyStep {
    Remember,            // remember the current frame
    SizeCheck,           // the host's count differs from the cached one, or the dialog's choice no longer fits
                         // it (the lists' item counts, a chosen frame past the count): message, cache, the
                         // lists refilled, stop
    ReadCount,           // the cached count read anew, nothing reported
    StopAnimation,       // Quo_StopAnimation
    Offer,               // no animation (while the offer's option is chosen): Offer_New_Animation, stop
    OfferThenUpdate,     // the same, then Update_Source_Mode
    SpanCheck,           // too short a range (a plain source): message, stop
    EmptyCheck,          // both frame lists without a selection: the empty message, stop (a stored slot that is
                         // there but cannot be read: its read error instead)
    StoredBoundsCheck,   // a stored source whose range the slot no longer allows: lists renewed, message, stop;
                         // empty lists pass where EmptyCheck follows it; a slot that cannot be read: its read error
    SourcesDiffer,       // the two source lists name the same source: "Please Select Two Different Sources", stop
    OwnChecks,           // the dialog's own checks, each with its message; a failed one stops
    SaveUndo,            // SaveAnimUndo when "Save Undo" is ticked; the run ends when it cannot save
    SaveUndoThenReturn,  // the same, followed by Quo_GotoFrame(remembered)
    Disable,             // the window and "Apply" (and the dialog's extra buttons) take no input
    DisableRun,          // "Apply" (and the dialog's extra buttons); the window stays enabled
    Run,                 // the dialog's run
    Enable,
    EnableRun,
    Unlock,              // Quo_Unlock
    ReturnAndRefresh,    // Quo_GotoFrame(remembered), Quo_Refresh
    RefreshOnly,         // Quo_Refresh
};

// The edits a dialog states its own "Apply" with, from one of the named orders: a step replaced by others
// (by none: left out), a step moved to just before another.
inline std::vector<ApplyStep> replaced(std::vector<ApplyStep> steps, ApplyStep step, const std::vector<ApplyStep>& by) {
    const auto at = steps.erase(std::ranges::find(steps, step));
    steps.insert(at, by.begin(), by.end());
    return steps;
}
inline std::vector<ApplyStep> moved(std::vector<ApplyStep> steps, ApplyStep step, ApplyStep before) {
    steps.erase(std::ranges::find(steps, step));
    steps.insert(std::ranges::find(steps, before), step);
    return steps;
}

// How a transition dialog's "Apply" orders what is not the same in every dialog: the empty lists tested
// before the range or after it, and whether the offer of an animation renews the source mode.
struct TransitionOrder {
    bool rangeFirst = false;
    bool offerRenewsSourceMode = true;
};
// The "Apply" of the transition dialogs: the frame remembered, the size test, playback stopped, the offer,
// the empty lists and the range, the slot's bounds, the undo save, the run in a disabled window, and back to
// the remembered frame.
std::vector<ApplyStep> transitionApply(TransitionOrder order = {});
// The "Apply" of the dialogs without a kind control (fades, dissolves, block-outs): as the transitions', the
// undo saved inside the disabled window, and the host unlocked once more after the run.
std::vector<ApplyStep> kindlessApply(TransitionOrder order = {});

// The "Apply" of the filters, the animated effects and the masks: the frame remembered, the size test, playback
// stopped, the offer, the dialog's checks in the order given, then "Apply" disabled, the undo saved, the run,
// "Apply" enabled, and back to the remembered frame.
std::vector<ApplyStep> filterApply(const std::vector<ApplyStep>& checks = {});
// The "Apply" of the channel dialogs, which work on the current picture alone: as the filters' with neither a
// frame remembered nor playback, offer or return: the size test, then the run as the filters run it.
std::vector<ApplyStep> channelApply();

// The "Apply" of the tools on the current animation's frames: the frame remembered, the count read anew (nothing
// reported), playback stopped, the offer, the tool's own checks, the undo saved, the run, and back to the
// remembered frame. The count is read before the offer: a dialog opened without an animation must not offer one
// (and replace it) after one was made in the host.
std::vector<ApplyStep> frameToolApply();
// The "Apply" of the tools that join a stored animation to the current one: the size test, the tool's own
// checks, the undo saved, the run.
std::vector<ApplyStep> storedToolApply();

}  // namespace lv
