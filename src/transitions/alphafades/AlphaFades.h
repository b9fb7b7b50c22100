#pragma once
// The four alpha fades and their dialog: each frame is faded as a whole picture as the fades do it, then
// blended with the frame as it was through the host's alpha plane, read once per run: the faded picture
// where the alpha is 255, the frame unchanged where it is 0, a blend between. AFadeTo fades frames
// first..last toward the source, AFadeFrom out of it; AFade2Stored fades the animation's end into a stored
// animation and appends the stored frames left over, AFadeFromStored puts the stored animation's head in
// front and fades its remaining frames into the animation's first frames. The alpha plane is only read.
#include "dialog/EffectDialog.h"
#include "dialog/ProcedureTable.h"

namespace lv {

// Name, arrow, the work (the direction).
#define LV_ALPHA_FADE_PROCEDURES(plain, stored)              \
    plain(AFadeTo, To, {}, plainAlphaFade<To>)               \
    stored(AFade2Stored, To, {}, storedAlphaFade<To>)        \
    plain(AFadeFrom, From, {}, plainAlphaFade<From>)         \
    stored(AFadeFromStored, From, {}, storedAlphaFade<From>)
LV_DECLARE_PROCEDURES(LV_ALPHA_FADE_PROCEDURES)

// The alpha fade dialog: the fade dialog's window and source list, the alpha dialogs' order of checks and
// stored bounds; activation renews the source mode, so a stored source keeps its lists and preview.
class frmAlphaFades : public EffectDialog {
    Q_OBJECT
public:
    frmAlphaFades();

    QComboBox* const cboFadeOptions;  // the source list

    static DialogDescription description();
    void Form_Activate() override;

protected:
    bool themeColoursFormText() const override { return false; }  // the form keeps its own text colour
};

}  // namespace lv
