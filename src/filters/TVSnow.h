#pragma once
// TV snow: every frame of the range given fresh white noise by the kernel at the strength s in percent, one
// call per frame; with "Use Alpha?" the noise is limited by the alpha plane as the run found it, and the run
// ends on frame 0. The kernel draws its own random values: nothing here starts a generator.
#include "filters/StrengthDialog.h"

namespace lv {

void GenerateStatic(const RunSnapshot& range, const StrengthSettings& s);
void GenerateStaticAlpha(const RunSnapshot& range, const StrengthSettings& s);  // the alpha plane read once

class frmTVSnow : public StrengthDialog {
    Q_OBJECT
public:
    frmTVSnow();

    static FrameDescription description();
    static const OwnControls<StrengthDialog, StrengthSettings>& controls();  // the dialog's own controls, declared once
};

}  // namespace lv
