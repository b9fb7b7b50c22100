#pragma once
// The stripes and weaves and their dialog: the source is laid over the frames in stripes that widen from
// frame to frame. Horizontal stripes are HSize high and travel over the width, vertical stripes VSize wide
// over the height; a weave lays the vertical pattern and then the horizontal one over each frame. To turns
// the range into the source by its last frame; From starts from the source on the first. The plain
// procedures take the range and the sizes from the dialog as they stood when "Apply" started; the stored
// ones take the first (To) or last (From) frame, a slot and the sizes.
#include "transitions/stripes/StripeFrame.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the stripes, and the direction).
#define LV_STRIPE_PROCEDURES(plain, stored)                                    \
    plain(HStripesTo, To, 0, plainStripes<Kind::Horizontal, To>)               \
    stored(HStripes2Stored, To, 0, storedStripes<Kind::Horizontal, To>)        \
    plain(HStripesFrom, From, 0, plainStripes<Kind::Horizontal, From>)         \
    stored(HStripesFromStored, From, 0, storedStripes<Kind::Horizontal, From>) \
    plain(VStripesTo, To, 1, plainStripes<Kind::Vertical, To>)                 \
    stored(VStripes2Stored, To, 1, storedStripes<Kind::Vertical, To>)          \
    plain(VStripesFrom, From, 1, plainStripes<Kind::Vertical, From>)           \
    stored(VStripesFromStored, From, 1, storedStripes<Kind::Vertical, From>)   \
    plain(WeaveTo, To, 2, plainStripes<Kind::Weave, To>)                       \
    stored(Weave2Stored, To, 2, storedStripes<Kind::Weave, To>)                \
    plain(WeaveFrom, From, 2, plainStripes<Kind::Weave, From>)                 \
    stored(WeaveFromStored, From, 2, storedStripes<Kind::Weave, From>)
LV_DECLARE_PROCEDURES(LV_STRIPE_PROCEDURES)

// The stripe dialog: the full source list, the kind as three option buttons (none chosen at opening) and the
// stripe size group.
class frmStripes : public StripeDialog {
    Q_OBJECT
public:
    frmStripes();

    static DialogDescription description();
};

}  // namespace lv
