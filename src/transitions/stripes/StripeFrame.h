#pragma once
// What the three stripe families share: their stored bounds, the frame of their plain runs, and their dialog
// (the frame with the kind as option buttons, none chosen at opening, and the stripe size group).
#include "dialog/DialogDescription.h"
#include "run/PlainTransition.h"

#include <optional>
#include <vector>

namespace lv::stripes {

// Locked first, the range from the dialog's lists; the swap copied whatever the text, "Primary Color"
// painted into the copy, a filter made on a copy of the frame in hand.
PlainFrameDescription plainFrame();

// What tells the stripe dialogs apart. Their rows below the stored preview may stand lower than the stripe
// dialog's own: the kind and size rows by one amount, the frame lists, "Save Undo" and the buttons by another.
struct DialogLook {
    QString formName, caption;
    int clientHeight;
    QStringList sources;
    QStringList kinds;  // the option captions, one row each
    int kindRowsLower = 0, bottomRowsLower = 0;
    std::optional<int> optionsAboveSizes = std::nullopt;  // twips above the size labels' tops, set by Apply_Theme
};
DialogDescription dialog(const DialogLook& look);

}  // namespace lv::stripes
