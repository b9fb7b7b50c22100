#pragma once
// The vertical hold: every frame of the range pushed upward against a copy of itself (PushOverlay, code 3),
// from the full height at the first frame to 0 at the last, so the range rolls the picture once. With
// "Divider Line?" the copy's first and last rows are black. The host is locked with the busy pointer for the
// run and given back on every way out of it.
#include "dialog/OwnControls.h"
#include "filters/FrameDialog.h"

#include <QCheckBox>

namespace lv {

// The push of frame f of first..last on a picture of highest index H: (last - f) / (last - first) * H, the
// quotient first, rounded; 0 at the last frame.
int16_t holdOffset(int32_t f, int32_t first, int32_t last, int32_t H);

// The dialog's own setting: "Divider Line?" (0 unticked, 1 ticked, 2 greyed).
struct VertHoldSettings {
    int32_t divider = 0;
};

void VerticalHold(const RunSnapshot& range, const VertHoldSettings& s);

class frmVertHold : public FrameDialog {
    Q_OBJECT
public:
    frmVertHold();

    QCheckBox* chkDivider;

    static FrameDescription description();
    static const OwnControls<frmVertHold, VertHoldSettings>& controls();  // the dialog's own controls, declared once

protected:
    void run(const RunSnapshot& snap) override;
};

}  // namespace lv
