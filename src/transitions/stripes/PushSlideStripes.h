#pragma once
// Push stripes and slide stripes and their two dialogs: one picture moves in over the other in stripes,
// further at each frame; a push carries the covered picture on ahead of it, a slide passes over it.
// Horizontal stripes are HSize high and travel over the width, vertical ones VSize wide over the height.
// To turns the range into the source by its last frame; From starts from the source on the first. The
// plain procedures take the range and the sizes from the dialog as they stood when "Apply" started; the
// stored ones take the first (To) or last (From) frame, a slot and the sizes.
#include "transitions/stripes/StripeFrame.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order each dialog tests them: name, arrow, kind, the work (the move, the stripes, the direction and,
// plain, the walk).
#define LV_PUSH_STRIPE_PROCEDURES(plain, stored)                                      \
    plain(PushHStripesTo, To, 0, plainRun<Move::Push, Axis::H, To, kPushTo>)          \
    stored(PushHStripes2Stored, To, 0, storedRun<Move::Push, Axis::H, To>)            \
    plain(PushHStripesFrom, From, 0, plainRun<Move::Push, Axis::H, From, kEveryFrame>) \
    stored(PushHStripesFromStored, From, 0, storedRun<Move::Push, Axis::H, From>)     \
    plain(PushVStripesTo, To, 1, plainRun<Move::Push, Axis::V, To, kPushTo>)          \
    stored(PushVStripes2Stored, To, 1, storedRun<Move::Push, Axis::V, To>)            \
    plain(PushVStripesFrom, From, 1, plainRun<Move::Push, Axis::V, From, kPushVFrom>) \
    stored(PushVStripesFromStored, From, 1, storedRun<Move::Push, Axis::V, From>)
#define LV_SLIDE_STRIPE_PROCEDURES(plain, stored)                                       \
    plain(SlideHStripesTo, To, 0, plainRun<Move::Slide, Axis::H, To, kEveryFrame>)      \
    stored(SlideHStripes2Stored, To, 0, storedRun<Move::Slide, Axis::H, To>)            \
    plain(SlideHStripesFrom, From, 0, plainRun<Move::Slide, Axis::H, From, kEveryFrame>) \
    stored(SlideHStripesFromStored, From, 0, storedRun<Move::Slide, Axis::H, From>)     \
    plain(SlideVStripesTo, To, 1, plainRun<Move::Slide, Axis::V, To, kEveryFrame>)      \
    stored(SlideVStripes2Stored, To, 1, storedRun<Move::Slide, Axis::V, To>)            \
    plain(SlideVStripesFrom, From, 1, plainRun<Move::Slide, Axis::V, From, kEveryFrame>) \
    stored(SlideVStripesFromStored, From, 1, storedRun<Move::Slide, Axis::V, From>)
LV_DECLARE_PROCEDURES(LV_PUSH_STRIPE_PROCEDURES)
LV_DECLARE_PROCEDURES(LV_SLIDE_STRIPE_PROCEDURES)

// The push stripe dialog: the short source list, the two kinds as option buttons (none chosen at opening),
// each lifted onto the row of its size, and the stripe size group.
class frmPushStripes : public StripeDialog {
    Q_OBJECT
public:
    frmPushStripes();

    static DialogDescription description();
    void Apply_Theme() override;
};

// The slide stripe dialog: as the push stripe dialog, on the stripe dialog's own rows.
class frmSlideStripes : public StripeDialog {
    Q_OBJECT
public:
    frmSlideStripes();

    static DialogDescription description();
};

}  // namespace lv
