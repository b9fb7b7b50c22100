#pragma once
// The flicker: every frame of the range tinted toward the host's primary colour (frames whose number leaves
// 0 or 1 divided by 4) or its secondary colour (2 or 3) by the strength s in percent; with "Use Alpha?" the
// strength at each pixel scaled by the alpha plane. The kernel library's flicker pass, over x < W and y < H:
// column W and row H keep their values. Both end on frame 0.
#include "filters/StrengthDialog.h"

#include <cstdint>

namespace lv {

// The alpha procedure's weight at an alpha value a: a / 255 * s, rounded.
int32_t flickerWeight(uint8_t a, int32_t s);

void Flicker(const RunSnapshot& range, const StrengthSettings& s);
void FlickerAlpha(const RunSnapshot& range, const StrengthSettings& s);  // the host's alpha plane read once

class frmFlicker : public StrengthDialog {
    Q_OBJECT
public:
    frmFlicker();

    static FrameDescription description();
    static const OwnControls<StrengthDialog, StrengthSettings>& controls();  // the dialog's own controls, declared once
};

}  // namespace lv
