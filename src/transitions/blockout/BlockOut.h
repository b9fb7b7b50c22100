#pragma once
// The six block-outs and their dialog: square blocks of the picture turn into the source (To) or back out
// of it (From) in a random order, more blocks on each frame. The swap and colour block-outs take their
// range from the dialog as it stood when "Apply" started.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// Name, arrow, the source a plain one is for, the work (the direction). One plain procedure each way serves
// the swap buffer and the primary colour: the source comes with the call.
#define LV_BLOCK_OUT_PROCEDURES(plain, stored)                                            \
    plain(BlockOut2Swap, To, Choice::forSource(kSwap), plainBlockOut<To>)                 \
    plain(BlockOut2Color, To, Choice::forSource(kPrimaryColor), plainBlockOut<To>)        \
    stored(BlockOut2Stored, To, {}, blockOutToStored)                                     \
    plain(BlockOutFromSwap, From, Choice::forSource(kSwap), plainBlockOut<From>)          \
    plain(BlockOutFromColor, From, Choice::forSource(kPrimaryColor), plainBlockOut<From>) \
    stored(BlockOutFromStored, From, {}, blockOutFromStored)
LV_DECLARE_PROCEDURES(LV_BLOCK_OUT_PROCEDURES)

// The block-out dialog: no kind list, the short source list, a five-frame range, and the wider stored
// bounds the block-outs need.
class frmBlocks : public EffectDialog {
    Q_OBJECT
public:
    frmBlocks();

    QComboBox* const cboBlockOptions;  // the source list

    static DialogDescription description();

protected:
    SpanRule spanRule() const override;
};

}  // namespace lv
