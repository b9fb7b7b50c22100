#pragma once
// The block-out dialog: the effect dialog without a kind list, with the short source list, a five-frame
// range, and the wider stored bounds the block-outs need.
#include "dialog/EffectDialog.h"

namespace lv {

class frmBlocks : public EffectDialog {
    Q_OBJECT
public:
    frmBlocks();

    QComboBox* const cboBlockOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
