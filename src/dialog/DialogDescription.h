#pragma once
// What one transition dialog is made of: its window, its lists, the order of its "Apply" checks, its
// messages, its stored-mode bounds and the procedures its choices run. The effect dialog builds, checks
// and dispatches from this description; a family's form adds only what is its own.
#include "run/Call.h"
#include "run/StoredTransition.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lv {

inline const QString kToggleTo = QStringLiteral("----------->");
inline const QString kToggleFrom = QStringLiteral("<-----------");
inline const QString kSizeChanged = QStringLiteral("Animation Size Changed. Settings updated.");
inline const QString kSlotIsEmpty = QStringLiteral("This Slot Is Empty!");

// One control's place in twips and its design text; tab is its place in the focus order (0: takes none).
struct ControlPlace {
    QString name;
    QString text;
    int left, top, width, height;
    int tab = 0;
};

enum class KindControl { None, Combo, Options };

// The steps of "Apply", run in the family's order. A failed check ends "Apply" there.
enum class ApplyStep {
    Remember,          // remember the current frame
    SizeCheck,         // the host's count differs from the cached one: message, cache, Update_Source_Mode, stop
    StopAnimation,     // Quo_StopAnimation
    Offer,             // no animation: Offer_New_Animation, stop
    OfferThenUpdate,   // the same, then Update_Source_Mode
    SpanCheck,         // plain source and too short a range: message, stop
    EmptyCheck,        // both frame lists without a selection: the empty message, stop
    StoredBoundsCheck, // a stored source whose range the slot no longer allows: lists renewed, message, stop
    SaveUndo,          // SaveAnimUndo when "Save Undo" is ticked
    Disable,           // the window and "Apply" (and the family's extra buttons) take no input
    DisableRun,        // "Apply" alone
    Run,               // the procedure chosen by the dispatch table
    Enable,
    EnableRun,
    Unlock,            // Quo_Unlock
    ReturnAndRefresh,  // Quo_GotoFrame(remembered), Quo_Refresh
    RefreshOnly,       // Quo_Refresh
};

enum class ActivateAction { FillFrameCombos, UpdateSourceMode };

// What picks a dispatch row besides the direction: the kind list's index, or its text where the family
// matches by text; none (-1) for a family without a kind control.
struct KindKey {
    KindKey(int32_t index = -1) : index(index) {}
    KindKey(const char* text) : text(QString::fromUtf8(text)) {}
    int32_t index = -1;
    QString text;
};

// One procedure of the family's table, tried in table order: a plain row runs for a source that is not a
// stored animation, a stored row for a stored one, when the direction and the kind match (and the source
// text, where a plain row names one). (Named apart from the panel's DispatchRow, which maps effect
// entries to dialogs.)
struct ProcedureRow {
    ProcedureRow(const char* name, Direction direction, KindKey kind, std::function<void(const PlainCall&)> plain,
                 QString source = {})
        : name(name), direction(direction), kind(std::move(kind)), source(std::move(source)), plain(std::move(plain)) {}
    ProcedureRow(const char* name, Direction direction, KindKey kind, std::function<void(const StoredCall&)> stored)
        : name(name), direction(direction), kind(std::move(kind)), stored(std::move(stored)) {}

    const char* name;  // the procedure's own name
    Direction direction;
    KindKey kind;
    QString source;    // a plain row for this source text alone (empty: any)
    std::function<void(const PlainCall&)> plain;
    std::function<void(const StoredCall&)> stored;
};

struct DialogDescription {
    QString formName;    // "frmWipes"
    QString caption;     // "Lumvane-Wipes"
    int clientWidth = 0, clientHeight = 0;  // twips
    std::vector<ControlPlace> layout;

    QString sourceListName;  // "cboWipeOptions"
    QStringList sources;     // sourceListFull(), sourceListShort() or sourceListFade()
    int slotByIndexOffset = 0;  // 0: slots by entry text; else slot = list index - offset

    KindControl kind = KindControl::None;
    QString kindName;        // "cboTransitions", "optDirection"
    QStringList kindEntries;

    int32_t minSpan = 2;
    QString spanMessage = QStringLiteral("Need at least 3 frames selected!");
    QString emptyMessage = QStringLiteral("Slot Empty");
    StoredBounds stored;

    std::vector<ApplyStep> apply;
    std::vector<ProcedureRow> dispatch;

    ActivateAction activate = ActivateAction::FillFrameCombos;
    bool fillRereadsCount = false;  // Fill_Frame_Combos reads the count and clears the source tooltip itself,
                                    // and Update_Source_Mode does neither
    bool undoReturnsToFirstFrame = false;  // "Undo" adds Quo_GotoFrame(0), Quo_Refresh
    bool doneReleasesHost = false;         // "Done" adds Quo_RestorePointer, Quo_Unlock
    bool disableAllButtons = false;        // Disable also takes "Undo" and "Done"
    bool platformButtons = false;          // the buttons keep the platform's face: the theme's fill does not show
};

}  // namespace lv
