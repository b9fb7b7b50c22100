#pragma once
// The four dissolves and their dialog: over a range the picture turns into its source, or back, pixel by
// pixel in the random order of one mask made per run. A pixel shows the source on a frame whose level is
// above its mask value, so once shown in a To run it stays shown.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// Name, arrow, the work (the direction).
#define LV_DISSOLVE_PROCEDURES(plain, stored)                  \
    plain(DissolveTo, To, {}, plainDissolve<To>)               \
    stored(Dissolve2Stored, To, {}, storedDissolve<To>)        \
    plain(DissolveFrom, From, {}, plainDissolve<From>)         \
    stored(DissolveFromStored, From, {}, storedDissolve<From>)
LV_DECLARE_PROCEDURES(LV_DISSOLVE_PROCEDURES)

// The dissolve dialog: no kind list, the full source list.
class frmDissolves : public EffectDialog {
    Q_OBJECT
public:
    frmDissolves();

    QComboBox* const cboDissolveOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
