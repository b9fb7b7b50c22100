#pragma once
// The six threshold-mask transitions and their dialog: a threshold moving over the host's alpha plane
// decides, frame by frame, which pixels show the source, so the source is revealed (To) or withdrawn (From)
// in the order of the alpha values. The swap and colour members take no arguments: their range is the
// dialog's as it stood when "Apply" started, and they end on its first frame. The stored members take the
// first (To) or last (From) frame and a slot, and add the slot's surplus frames.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// Name, arrow, the source a plain one is for, the work (the direction, and whether it is the colour).
#define LV_THRESHOLD_PROCEDURES(plain, stored)                                                    \
    plain(Threshold2Swap, To, Choice::forSource(kSwap), plainThreshold<To, false>)                \
    plain(Threshold2Color, To, Choice::forSource(kPrimaryColor), plainThreshold<To, true>)        \
    stored(Threshold2Stored, To, {}, thresholdToStored)                                           \
    plain(ThresholdFromSwap, From, Choice::forSource(kSwap), plainThreshold<From, false>)         \
    plain(ThresholdFromColor, From, Choice::forSource(kPrimaryColor), plainThreshold<From, true>) \
    stored(ThresholdFromStored, From, {}, thresholdFromStored)
LV_DECLARE_PROCEDURES(LV_THRESHOLD_PROCEDURES)

// The threshold-mask dialog: the short source list, no kind control, and the hint that an alpha plane is
// needed. Its "Apply" does not go back to the frame it started on: the run's last frame stays current.
class frmThresholdMask : public EffectDialog {
    Q_OBJECT
public:
    frmThresholdMask();

    QComboBox* const cboThreshold;  // the source list
    QLabel* const Label3;           // the hint

    static DialogDescription description();
    void sourceList_Validate() override;
};

}  // namespace lv
