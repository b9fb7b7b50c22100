#pragma once
// Push stripes and slide stripes and their two dialogs: one picture moves in over the other in stripes,
// further at each frame; a push carries the covered picture on ahead of it, a slide passes over it.
// Horizontal stripes are HSize high and travel over the width, vertical ones VSize wide over the height.
// To turns the range into the source by its last frame; From starts from the source on the first. The
// plain procedures take the range and the sizes from the dialog as they stood when "Apply" started; the
// stored ones take the first (To) or last (From) frame, a slot and the sizes.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure PushHStripesTo, PushVStripesTo, PushHStripesFrom, PushVStripesFrom;
extern const StoredProcedure PushHStripes2Stored, PushVStripes2Stored, PushHStripesFromStored, PushVStripesFromStored;
extern const PlainProcedure SlideHStripesTo, SlideVStripesTo, SlideHStripesFrom, SlideVStripesFrom;
extern const StoredProcedure SlideHStripes2Stored, SlideVStripes2Stored, SlideHStripesFromStored,
    SlideVStripesFromStored;

// The push stripe dialog: the short source list, the two kinds as option buttons (none chosen at opening),
// each lifted onto the row of its size, and the stripe size group.
class frmPushStripes : public EffectDialog {
    Q_OBJECT
public:
    frmPushStripes();

    QComboBox* const cboStripeOptions;                // the source list
    const std::vector<QRadioButton*>& optDirection;  // the kind: horizontal, vertical

    static DialogDescription description();
};

// The slide stripe dialog: as the push stripe dialog, on the stripe dialog's own rows.
class frmSlideStripes : public EffectDialog {
    Q_OBJECT
public:
    frmSlideStripes();

    QComboBox* const cboStripeOptions;
    const std::vector<QRadioButton*>& optDirection;

    static DialogDescription description();
};

}  // namespace lv
