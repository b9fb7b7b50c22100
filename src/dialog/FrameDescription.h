#pragma once
// What every dialog's frame is made of: its window and the places of its controls, an option array where
// it has one, the steps of its "Apply" in its own order, and the few ways its frame range, its offer and
// its buttons behave. The dialog frame builds and runs from this; a kind of dialog adds its own fields.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace lv {

inline const QString kSizeChanged = QStringLiteral("Animation Size Changed. Settings updated.");
inline const QString kNeedAnimation = QStringLiteral("Must have animation in memory!");

// One control's place in twips and its design text; tab is its place in the focus order (0: takes none).
struct ControlPlace {
    QString name;
    QString text;
    int left, top, width, height;
    int tab = 0;
};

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
    EmptyCheck,          // both frame lists without a selection: the empty message, stop
    StoredBoundsCheck,   // a stored source whose range the slot no longer allows: lists renewed, message, stop;
                         // empty lists pass where EmptyCheck follows it
    SourcesDiffer,       // the two source lists name the same source: "Please Select Two Different Sources", stop
    OwnChecks,           // the dialog's own checks, each with its message; a failed one stops
    SaveUndo,            // SaveAnimUndo when "Save Undo" is ticked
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

// The host calls of "Done" around the panel's return (the dialog hidden, the panel shown, the dialog released).
enum class DoneCalls {
    None,
    PointerThenUnlock,           // Quo_RestorePointer, Quo_Unlock, then the panel
    RefreshUnlockThenPointer,    // Quo_Refresh, Quo_Unlock, the panel, then Quo_RestorePointer
};

// Where a window opens.
enum class Opening {
    Platform,         // where the window system puts it
    CentredOnOwner,   // centred on the main panel, which opened it (on the screen while there is none)
    CentredOnScreen,
};

struct FrameDescription {
    QString formName;  // "frmWipes"
    QString caption;   // "Lumvane-Wipes"
    int clientWidth = 0, clientHeight = 0;  // twips
    Opening opens = Opening::Platform;
    std::vector<ControlPlace> layout;

    // An option array of the frame ("optDirection"): its captions, the first chosen when the dialog opens.
    QString optionsName;
    QStringList options;

    std::vector<ApplyStep> apply;
    bool fillOffers = false;            // Fill_Frame_Combos with no frame to list makes the offer
    int offerOption = -1;               // the offer of "Apply" only while this option is chosen (-1: always)
    bool fillRereadsCount = false;      // Fill_Frame_Combos reads the count itself
    DoneCalls done = DoneCalls::None;   // what "Done" asks of the host
    bool disableAllButtons = false;     // Disable and DisableRun also take "Undo" and "Done"
    bool undoReturnsToFirstFrame = false;  // "Undo" adds Quo_GotoFrame(0), Quo_Refresh
    bool platformButtons = false;       // the buttons keep the platform's face: the theme's fill does not show
    bool frameLists = true;             // false: a dialog without frame lists; they stay hidden, the offer leaves
                                        // them alone, and Fill_Frame_Combos is the dialog's own renewal
};

}  // namespace lv
