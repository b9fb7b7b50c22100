#pragma once
// What every dialog's frame is made of: its window and the places of its controls, an option array where
// it has one, the steps of its "Apply" in its own order, and the few ways its frame range, its offer and
// its buttons behave. The dialog frame builds and runs from this; a kind of dialog adds its own fields.
#include "dialog/ApplyOrders.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lv {

inline const QString kSizeChanged = QStringLiteral("Animation Size Changed. Settings updated.");
inline const QString kNeedAnimation = QStringLiteral("Must have animation in memory!");

// One control's place in twips and its design text; tab is its place in the focus order (0: none given), kept
// where the dialog's kind keeps its design's order.
struct ControlPlace {
    QString name;
    QString text;
    int left, top, width, height;
    int tab = 0;
};

// The host calls of "Done" around the panel's return (the dialog hidden, the panel shown, the dialog released).
enum class DoneCalls {
    None,
    PointerThenUnlock,           // Quo_RestorePointer, Quo_Unlock, then the panel
    RefreshUnlockThenPointer,    // Quo_Refresh, Quo_Unlock, the panel, then Quo_RestorePointer
};

struct FrameDescription {
    QString formName = {};  // "frmWipes"
    QString caption = {};   // "Lumvane-Wipes"
    int clientWidth = 0, clientHeight = 0;  // twips
    std::vector<ControlPlace> layout = {};

    // An option array of the frame ("optDirection"): its captions, the first chosen when the dialog opens.
    QString optionsName = {};
    QStringList options = {};

    std::vector<ApplyStep> apply = {};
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
