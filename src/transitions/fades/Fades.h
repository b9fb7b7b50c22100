#pragma once
// The four fades and their dialog. FadeTo fades frames first..last toward the source, frame last showing
// the source alone; FadeFrom runs the other way. Fade2Stored fades the animation's end into a stored
// animation and appends the stored frames left over; FadeFromStored puts a stored animation's first frames
// in front and fades from its remaining frames into the animation's first frames. The stored fades take
// no lock.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// Name, arrow, the work (the direction).
#define LV_FADE_PROCEDURES(plain, stored)              \
    plain(FadeTo, To, {}, plainFade<To>)               \
    stored(Fade2Stored, To, {}, storedFade<To>)        \
    plain(FadeFrom, From, {}, plainFade<From>)         \
    stored(FadeFromStored, From, {}, storedFade<From>)
LV_DECLARE_PROCEDURES(LV_FADE_PROCEDURES)

// The fade dialog: no kind list, the fade source list; the direction and the source alone choose the fade.
class frmFades : public EffectDialog {
    Q_OBJECT
public:
    frmFades();

    QComboBox* const cboFadeOptions;  // the source list

    static DialogDescription description();
};

}  // namespace lv
