#pragma once
// The animated alpha mask filter: every frame of the range becomes a composite of two sources through a
// frame of an animated mask file: the cboLighter source where the mask is white, the cboDarker source where
// it is black, a mix between. The mask is scaled to the picture once per run and repeats from its first
// frame when the range is longer. The sources are the frame itself, the swap buffer, the primary colour and
// filtered copies of the frame, made anew for every frame; the swap buffer is only read.
#include "core/PictureBox.h"
#include "masks/MaskSourceDialog.h"
#include "run/Call.h"

#include <QLabel>
#include <QPushButton>

namespace lv {

// Composites the frames of the settings' range from the two source lists' texts through the mask at path.
void AnimMask(const QString& path, const RunSnapshot& settings, const MaskSourceSettings& sources);

inline const QString kNoMaskLoaded = QStringLiteral("No Mask Loaded");

class frmAnimMask : public MaskSourceDialog {
    Q_OBJECT
public:
    frmAnimMask();

    QPushButton* cmdLoadMask;
    QLabel* Label4;
    QLabel* Label5;       // "No Mask Loaded", or the loaded mask's size and frames
    QLabel* ImageBox;     // the loaded mask's first frame
    PictureBox* PreviewBox;  // only the drawing surface for that picture

    QString MaskPath;  // the mask to apply: the temporary folder (no file) until one is chosen
    int32_t MaskWidth = 0, MaskHeight = 0, MaskFrames = 0;

    void Form_Load();
    void Apply_Theme() override;  // the frame's, and no mask shown
    void cmdLoadMask_Click();

    static FrameDescription description();
    // The dialog's own controls, declared once: the two lists, then the mask's.
    static const OwnControls<MaskSourceDialog, MaskSourceSettings>& controls();
    static const OwnControls<frmAnimMask, MaskSourceSettings>& maskControls();

protected:
    bool ownStep(ApplyStep step) override;
    void run(const RunSnapshot& snap) override;

private:
    void showNoMask();
};

}  // namespace lv
