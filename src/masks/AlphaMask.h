#pragma once
// The alpha mask filter: the current picture, or every frame of the range, becomes a composite of two
// sources through the host's alpha plane: the cboDarker source where the alpha is 255, the cboLighter
// source where it is 0, a mix between. The sources are the frame itself ("Main Buffer"), the swap buffer
// and the primary colour; the alpha plane and the swap buffer are only read. Each frame asks the host for
// its own undo copy; the host shows its alpha plane after every frame.
#include "masks/MaskSourceDialog.h"
#include "run/Call.h"

namespace lv {

// Composites the host's current picture from the two source lists' texts in the settings.
void AlphaMask(const MaskSourceSettings& sources);

class frmAlphaMask : public MaskSourceDialog {
    Q_OBJECT
public:
    frmAlphaMask();

    void Form_Load();  // the frame's loading, the host's alpha display on, then Apply_Theme

    static FrameDescription description();
    // The dialog's own controls, declared once.
    static const OwnControls<MaskSourceDialog, MaskSourceSettings>& controls();

protected:
    void run(const RunSnapshot& snap) override;
    void afterUndo() override;  // the host shows the restored alpha plane
};

}  // namespace lv
