#pragma once
// Focus in and out: the frames of the range blurred by BoxBlur in place, from none at the sharp end to 31
// passes at the blurred end; "Focus Out" blurs toward the last frame, "Focus In" comes sharp from the first.
// With "Use Alpha Channel?" a second fetch of the frame is blurred and mixed into it through the alpha plane
// as the run found it. Any range runs: one frame changes nothing.
#include "filters/FrameDialog.h"

#include <QCheckBox>

namespace lv {

void FocusOut(const RunSnapshot& settings);  // the range
void FocusIn(const RunSnapshot& settings);
void FocusOutAlpha(const RunSnapshot& settings);
void FocusInAlpha(const RunSnapshot& settings);

class frmFocus : public FrameDialog {
    Q_OBJECT
public:
    frmFocus();

    QCheckBox* chkAlpha;

    static FrameDescription description();

    RunSnapshot snapshot() const override;  // the frame's, with "Use Alpha Channel?" as its "Use Alpha?"

protected:
    void run(const RunSnapshot& snap) override;
};

}  // namespace lv
