#pragma once
// The fade dialog: the effect dialog without a kind list, with the fade source list; the direction and
// the source alone choose the procedure.
#include "dialog/EffectDialog.h"

namespace lv {

class frmFades : public EffectDialog {
    Q_OBJECT
public:
    frmFades();

    QComboBox* const cboFadeOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
