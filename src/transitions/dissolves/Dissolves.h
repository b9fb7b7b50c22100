#pragma once
// The four dissolves and their dialog: over a range the picture turns into its source, or back, pixel by
// pixel in the random order of one mask made per run. A pixel shows the source on a frame whose level is
// above its mask value, so once shown in a To run it stays shown.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure DissolveTo, DissolveFrom;
extern const StoredProcedure Dissolve2Stored, DissolveFromStored;

// The dissolve dialog: no kind list, the full source list.
class frmDissolves : public EffectDialog {
    Q_OBJECT
public:
    frmDissolves();

    QComboBox* const cboDissolveOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
