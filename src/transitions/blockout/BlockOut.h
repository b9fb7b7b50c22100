#pragma once
// The six block-outs and their dialog: square blocks of the picture turn into the source (To) or back out
// of it (From) in a random order, more blocks on each frame. The swap and colour block-outs take their
// range from the dialog as it stood when "Apply" started.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

// One procedure each way serves the swap buffer and the primary colour: the source comes with the call.
extern const PlainProcedure BlockOut2Swap, BlockOut2Color, BlockOutFromSwap, BlockOutFromColor;
extern const StoredProcedure BlockOut2Stored, BlockOutFromStored;

// The block-out dialog: no kind list, the short source list, a five-frame range, and the wider stored
// bounds the block-outs need.
class frmBlocks : public EffectDialog {
    Q_OBJECT
public:
    frmBlocks();

    QComboBox* const cboBlockOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
