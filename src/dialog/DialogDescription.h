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
#include <utility>
#include <vector>

namespace lv {

inline const QString kToggleTo = QStringLiteral("----------->");
inline const QString kToggleFrom = QStringLiteral("<-----------");
inline const QString kSlotIsEmpty = QStringLiteral("This Slot Is Empty!");

// The kind control: none, the list "cboTransitions", or the option array "optDirection".
enum class KindControl { None, Combo, Options };

// What a procedure row answers besides the arrow: the kind control's index (-1: a dialog without one), or the
// kind's text where the family matches by text; and, for a plain row meant for one source alone, that
// source's text.
struct Choice {
    Choice(int32_t kindIndex = -1) : kindIndex(kindIndex) {}
    Choice(const char* kindText) : kindText(QString::fromUtf8(kindText)) {}
    static Choice forSource(QString source) {
        Choice c;
        c.source = std::move(source);
        return c;
    }
    int32_t kindIndex = -1;
    QString kindText;
    QString source;  // empty: any
};

// One procedure of the family's table, tried in table order: a plain row runs for a source that is not a
// stored animation, a stored row for a stored one, when the arrow and the choice match. (Named apart from
// the panel's DispatchRow, which maps effect entries to dialogs.)
struct ProcedureRow {
    Direction arrow = Direction::To;
    bool eitherArrow = false;  // a plain row run under either arrow: its procedure reads the arrow itself
    Choice choice = {};
    std::function<void(const PlainCall&)> plain = {};
    std::function<void(const StoredCall&)> stored = {};

    // Whether the row answers this arrow and this kind (by text where the row names one, else by index).
    bool matches(Direction a, int32_t kindIndex, const QString& kindText) const {
        return (eitherArrow || arrow == a) &&
               (choice.kindText.isEmpty() ? choice.kindIndex == kindIndex : choice.kindText == kindText);
    }
};

struct DialogDescription {
    FrameDescription frame = {};
    QString sourceListName = {};  // "cboWipeOptions"
    QStringList sources = {};     // sourceListFull(), sourceListShort() or sourceListFade()

    KindControl kind = KindControl::None;
    QStringList kindEntries = {};

    QString emptyMessage = QStringLiteral("Slot Empty");
    StoredBounds stored = {};

    std::vector<ProcedureRow> dispatch = {};
    // fillRereadsCount: Fill_Frame_Combos also clears the source tooltip, and Update_Source_Mode neither
    // reads the count nor clears the tooltip.
};

// What a family gives a dialog it shares with another family: its form's name and caption, its stored bounds
// and its procedures.
struct FamilyForm {
    QString formName = {}, caption = {};
    StoredBounds stored = {};
    std::vector<ProcedureRow> dispatch = {};
};

}  // namespace lv
