#pragma once
// The dissolve dialog: the effect dialog without a kind list, with the full source list.
#include "dialog/EffectDialog.h"

namespace lv {

class frmDissolves : public EffectDialog {
    Q_OBJECT
public:
    frmDissolves();

    QComboBox* const cboDissolveOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
