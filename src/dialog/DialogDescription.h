#pragma once
// What one transition dialog is made of: the frame (its window, its lists, the order of its "Apply" steps),
// its source list, its kind control, its messages, its stored-mode bounds and the procedures its choices
// run. The effect dialog builds, checks and dispatches from this description; a family's form adds only
// what is its own.
#include "dialog/FrameDescription.h"
#include "run/Call.h"
#include "run/StoredTransition.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace lv {

inline const QString kToggleTo = QStringLiteral("----------->");
inline const QString kToggleFrom = QStringLiteral("<-----------");
inline const QString kSlotIsEmpty = QStringLiteral("This Slot Is Empty!");

enum class KindControl { None, Combo, Options };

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

    // A plain row run under either arrow, for a family whose procedure reads the arrow itself.
    static ProcedureRow eitherArrow(const char* name, KindKey kind, std::function<void(const PlainCall&)> plain) {
        ProcedureRow row(name, Direction::To, std::move(kind), std::move(plain));
        row.anyArrow = true;
        return row;
    }

    // Whether the row answers this arrow and this kind (by text where the row names one, else by index).
    bool matches(Direction arrow, int32_t kindIndex, const QString& kindText) const {
        return (anyArrow || direction == arrow) && (kind.text.isEmpty() ? kind.index == kindIndex : kind.text == kindText);
    }

    const char* name;  // the procedure's own name
    Direction direction;
    bool anyArrow = false;
    KindKey kind;
    QString source;    // a plain row for this source text alone (empty: any)
    std::function<void(const PlainCall&)> plain;
    std::function<void(const StoredCall&)> stored;
};

struct DialogDescription : FrameDescription {
    QString sourceListName;  // "cboWipeOptions"
    QStringList sources;     // sourceListFull(), sourceListShort() or sourceListFade()
    int slotByIndexOffset = 0;  // 0: slots by entry text; else slot = list index - offset

    KindControl kind = KindControl::None;
    QString kindName;        // "cboTransitions", "optDirection"
    QStringList kindEntries;
    bool undoNeedsKind = false;  // "Save Undo" writes the undo files only while a kind is chosen
    bool stripeSizes = false;    // the stripe size group: lblHSize, cmdHsize, lblVSize, cmdVsize
    bool drawingSurface = false; // PreviewBox: a picture box the dialog never touches, handed to its runs to draw on
    // Apply_Theme puts option 0's top this many twips above lblHSize's and option 1's above lblVSize's.
    std::optional<int> optionsAboveSizes;

    QStringList extraLabels;  // labels of the family's own ("Label3"), placed by the layout, wrapping their text
    bool sourceValidateUpdates = false;  // leaving the source list for another control runs Update_Source_Mode

    QString emptyMessage = QStringLiteral("Slot Empty");
    StoredBounds stored;

    std::vector<ProcedureRow> dispatch;

    ActivateAction activate = ActivateAction::FillFrameCombos;
    // fillRereadsCount: Fill_Frame_Combos also clears the source tooltip, and Update_Source_Mode neither
    // reads the count nor clears the tooltip.
};

}  // namespace lv
