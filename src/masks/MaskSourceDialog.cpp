#include "masks/MaskSourceDialog.h"

namespace lv {

MaskSourceDialog::MaskSourceDialog(FrameDescription description, MaskSources sources)
    : FrameDialog(std::move(description)), sources_(std::move(sources)) {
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
    if (step != ApplyStep::SourcesDiffer || cboLighter->currentText() != cboDarker->currentText()) return true;
    host_.Quo_MessageBox(QStringLiteral("Please Select Two Different Sources"));
    return false;
}

}  // namespace lv
