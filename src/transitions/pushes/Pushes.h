#pragma once
// The pushes and their dialog: the outgoing picture is pushed off one side while the incoming one follows
// it in from the other. To pushes the frames of the range out and the source in by the last frame; From
// pushes the source out and the frames in. The plain pushes take the range from the dialog's lists as they
// stood when "Apply" started; the stored pushes take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// In the order the dialog tests them: name, arrow, kind, the work (the row of Pushes.cpp).
#define LV_PUSH_PROCEDURES(plain, stored)                        \
    plain(Push2LeftTo, To, 0, plainPush<0>)                      \
    plain(Push2LeftFrom, From, 0, plainPush<1>)                  \
    stored(Push2LeftToStored, To, 0, storedPush<1, To>)          \
    stored(Push2LeftFromStored, From, 0, storedPush<5, From>)    \
    plain(Push2RightTo, To, 1, plainPush<2>)                     \
    plain(Push2RightFrom, From, 1, plainPush<3>)                 \
    stored(Push2RightToStored, To, 1, storedPush<0, To>)         \
    stored(Push2RightFromStored, From, 1, storedPush<4, From>)   \
    plain(PushUpwardTo, To, 2, plainPush<4>)                     \
    plain(PushUpwardFrom, From, 2, plainPush<5>)                 \
    stored(PushUpwardToStored, To, 2, storedPush<2, To>)         \
    stored(PushUpwardFromStored, From, 2, storedPush<6, From>)   \
    plain(PushDownwardTo, To, 3, plainPush<6>)                   \
    plain(PushDownwardFrom, From, 3, plainPush<7>)               \
    stored(PushDownwardToStored, To, 3, storedPush<3, To>)       \
    stored(PushDownwardFromStored, From, 3, storedPush<7, From>)
LV_DECLARE_PROCEDURES(LV_PUSH_PROCEDURES)

// The push dialog: the slide dialog with the four push kinds, its own places for the kind list, and "Apply"
// refusing too short a range before empty lists.
class frmPushes : public EffectDialog {
    Q_OBJECT
public:
    frmPushes();

    QComboBox* const cboPushOptions;  // the source list
    QComboBox* const cboTransitions;  // the kind list

    static DialogDescription description();
};

}  // namespace lv
