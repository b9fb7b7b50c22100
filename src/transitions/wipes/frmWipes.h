#pragma once
// The wipe dialog: the effect dialog with the full source list and the four wipe directions.
#include "dialog/EffectDialog.h"

namespace lv {

class frmWipes : public EffectDialog {
    Q_OBJECT
public:
    frmWipes();

    QComboBox* const cboWipeOptions;  // the source list
    QComboBox* const cboTransitions;  // the kind list: the wipe's direction

    static DialogDescription description();
};

}  // namespace lv
