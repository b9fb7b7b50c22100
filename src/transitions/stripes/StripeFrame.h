#pragma once
// What the three stripe dialogs share: their dialog (the frame with the kind as option buttons, none chosen at
// opening, and the stripe size group).
#include "dialog/EffectDialog.h"
#include "transitions/stripes/StripeSizes.h"

#include <vector>

namespace lv {

// The stripe dialogs' form: "Save Undo" saves only once a kind is chosen, and every run finds the stripe
// sizes, doubled, in its snapshot's settings.
class StripeDialog : public EffectDialog {
    Q_OBJECT
public:
    QComboBox* const cboStripeOptions;               // the source list
    const std::vector<QRadioButton*>& optDirection;  // the kind: horizontal, vertical (, weaves)
    StripeSizes stripeSizes;

    RunSnapshot snapshot() const override;

protected:
    explicit StripeDialog(DialogDescription d);
    bool undoWanted() const override;
};

}  // namespace lv

namespace lv::stripes {

// What tells the stripe dialogs apart. Their rows below the stored preview may stand lower than the stripe
// dialog's own: the kind and size rows by one amount, the frame lists, "Save Undo" and the buttons by another.
struct DialogLook {
    QString formName, caption;
    int clientHeight;
    QStringList sources;
    QStringList kinds;  // the option captions, one row each
    int kindRowsLower = 0, bottomRowsLower = 0;
    std::vector<ProcedureRow> dispatch = {};
};
DialogDescription dialog(DialogLook look);

}  // namespace lv::stripes
