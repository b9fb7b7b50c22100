#pragma once
// The pushes and their dialog: the outgoing picture is pushed off one side while the incoming one follows
// it in from the other. To pushes the frames of the range out and the source in by the last frame; From
// pushes the source out and the frames in. The plain pushes take the range from the dialog's lists as they
// stood when "Apply" started; the stored pushes take the first (To) or last (From) frame and a slot.
#include "dialog/EffectDialog.h"
#include "run/Call.h"

namespace lv {

extern const PlainProcedure Push2LeftTo, Push2LeftFrom, Push2RightTo, Push2RightFrom, PushUpwardTo, PushUpwardFrom,
    PushDownwardTo, PushDownwardFrom;
extern const StoredProcedure Push2RightToStored, Push2LeftToStored, PushUpwardToStored, PushDownwardToStored,
    Push2RightFromStored, Push2LeftFromStored, PushUpwardFromStored, PushDownwardFromStored;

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
