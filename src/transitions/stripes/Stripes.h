#pragma once
// The stripes and weaves and their dialog: the source is laid over the frames in stripes that widen from
// frame to frame. Horizontal stripes are HSize high and travel over the width, vertical stripes VSize wide
// over the height; a weave lays the vertical pattern and then the horizontal one over each frame. To turns
// the range into the source by its last frame; From starts from the source on the first. The plain
// procedures take the range and the sizes from the dialog as they stood when "Apply" started; the stored
// ones take the first (To) or last (From) frame, a slot and the sizes.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure HStripesTo, VStripesTo, WeaveTo, HStripesFrom, VStripesFrom, WeaveFrom;
extern const StoredProcedure HStripes2Stored, VStripes2Stored, Weave2Stored;
extern const StoredProcedure HStripesFromStored, VStripesFromStored, WeaveFromStored;

// The stripe dialog: the full source list, the kind as three option buttons (none chosen at opening) and the
// stripe size group.
class frmStripes : public EffectDialog {
    Q_OBJECT
public:
    frmStripes();

    QComboBox* const cboStripeOptions;                // the source list
    const std::vector<QRadioButton*>& optDirection;  // the kind: horizontal, vertical, weaves

    static DialogDescription description();
};

}  // namespace lv
