/*
 * Builds the two source lists shared by the mask dialogs, fills them from the entries given at
 * construction, and holds back Apply when both lists show the same text.
 */
#include "masks/MaskSourceDialog.h"

namespace lv {

OwnControls<MaskSourceDialog, MaskSourceSettings> maskSourceControls(int top, int tab) {
    using Form = MaskSourceDialog;
    constexpr int kRowGap = 420;
    OwnControls<Form, MaskSourceSettings> rows{
        {LV_OWN(Form, Label2), "Lighter Colors Favor", 120, top, 1815, 255},
        {LV_OWN(Form, cboLighter), "", 2040, top, 2535, 330, tab, &MaskSourceSettings::lighter},
        {LV_OWN(Form, Label3), "Darker Colors Favor", 120, top + kRowGap, 1815, 255},
        {LV_OWN(Form, cboDarker), "", 2040, top + kRowGap, 2535, 330, tab + 1, &MaskSourceSettings::darker},
    };
    return rows;
}

MaskSourceDialog::MaskSourceDialog(FrameDescription description, MaskSources sources)
    : FrameDialog(std::move(description)), sources_(std::move(sources)) {
    // The controls must exist before Form_Activate fills them; sources_ is initialised first, so
    // its controls list is the one made here.
    makeControls(*this, sources_.controls);
}

void MaskSourceDialog::Form_Activate() {
    FrameDialog::Form_Activate();
    guarded([this] { Fill_Mask_Sources(); });
}

void MaskSourceDialog::Fill_Mask_Sources() {
    cboLighter->clear();
    cboLighter->addItems(sources_.entries);
    cboLighter->setCurrentIndex(sources_.lighter);
    cboDarker->clear();
    cboDarker->addItems(sources_.entries);
    cboDarker->setCurrentIndex(sources_.darker);
}

bool MaskSourceDialog::ownStep(ApplyStep step) {
    // Every other step passes; the test compares displayed text, so two entries with equal text
    // count as one source.
    if (step != ApplyStep::SourcesDiffer || cboLighter->currentText() != cboDarker->currentText()) return true;
    host_.Quo_MessageBox(QStringLiteral("Please Select Two Different Sources"));
    return false;
}

}  // namespace lv
