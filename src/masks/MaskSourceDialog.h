#pragma once
// A dialog that composites two sources through a mask: the frame with cboLighter ("Lighter Colors Favor",
// Label2), whose source shows where the mask is light, and cboDarker ("Darker Colors Favor", Label3). Both
// lists hold the dialog's source entries and go back to their defaults at every activation; "Apply" refuses
// two lists naming the same source where its steps test it (ApplyStep::SourcesDiffer).
#include "dialog/OwnControls.h"
#include "filters/FrameDialog.h"

#include <QComboBox>
#include <QLabel>

namespace lv {

// The dialog's own settings: the sources the two lists name.
struct MaskSourceSettings {
    QString lighter, darker;
};

class MaskSourceDialog;

struct MaskSources {
    QStringList entries;
    int lighter = 0;  // the entries chosen at every activation
    int darker = 0;
    OwnControls<MaskSourceDialog, MaskSourceSettings> controls = {};  // the two lists and their captions
};

// The two lists and their captions: the lighter's row at top, the darker's below it, in tab order from tab.
OwnControls<MaskSourceDialog, MaskSourceSettings> maskSourceControls(int top, int tab);

class MaskSourceDialog : public FrameDialog {
    Q_OBJECT
public:
    MaskSourceDialog(FrameDescription description, MaskSources sources);

    QLabel* Label2;
    QComboBox* cboLighter;
    QLabel* Label3;
    QComboBox* cboDarker;

    void Form_Activate() override;  // the frame's, then Fill_Mask_Sources
    void Fill_Mask_Sources();

protected:
    bool ownStep(ApplyStep step) override;

private:
    MaskSources sources_;
};

}  // namespace lv
