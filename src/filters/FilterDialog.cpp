#include "filters/FilterDialog.h"

#include "dialog/OwnControls.h"
#include "quorvelle/FailureText.h"

namespace lv {

std::vector<ControlPlace> previewPlaces(const PreviewPlace& p) {
    std::vector<ControlPlace> places{
        {"ImageBox", "", 120, 480, p.size, p.size},
        {"optDirection(0)", "Current Frame", p.left, 480, p.width, 255, p.firstTab},
        {"optDirection(1)", "Multiple Frames", p.left, 780, p.width, 255, p.firstTab + 1},
    };
    if (p.useAlpha) places.push_back({"chkUseAlpha", "Use Alpha?", p.left, 1080, p.width, 255, p.firstTab + 2});
    return places;
}

FilterDialog::FilterDialog(FrameDescription frame, FilterDescription filter)
    : FrameDialog(withRangeOptions(std::move(frame))), filter_(std::move(filter)) {
    if (filter_.useAlpha) {
        chkUseAlpha = new QCheckBox(this);
        chkUseAlpha->setObjectName(QStringLiteral("chkUseAlpha"));
    }
    PreviewBox = new PictureBox(this);
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    ImageBox = new QLabel(this);
    ImageBox->setObjectName(QStringLiteral("ImageBox"));
    ImageBox->setScaledContents(true);
    ImageBox->setProperty("lvKeepColors", true);  // pictures keep their design colours
}

void FilterDialog::Form_Load() {
    guarded([this] {
        loadFrame();
        Apply_Theme();
        Refresh_Preview();
    });
}

void FilterDialog::filterCurrentFrame(const RunSnapshot& settings) {
    const PreviewTarget target{*PreviewBox, *ImageBox};
    lv::Filter_Current_Frame(withSettings(), FilterCall{settings, Preview, &target});
}

void FilterDialog::Filter_Current_Frame() { filterCurrentFrame(snapshot()); }

void FilterDialog::Filter_Frame_Range() { lv::Filter_Frame_Range(withSettings(), snapshot()); }

void FilterDialog::Refresh_Preview() {
    guarded([this] { drawPreview(); });
}

// The preview is a picture to look at, as a slot's thumbnail is: one whose memory cannot be had is left blank, and
// not told of. Opening, every setting event and the focus leaving a setting on its way to "Apply" draw it, so
// telling would repeat one shortage box after box, ahead of the run that then says it once.
void FilterDialog::drawPreview() {
    Preview = true;
    try {
        Filter_Current_Frame();
    } catch (const std::exception& e) {
        if (!quorvelle::isMemoryFailure(e)) throw;
        ImageBox->clear();
    }
}

void FilterDialog::run(const RunSnapshot& snap) {
    if (filter_.applyRebuildsPreview) return runThenRebuildPreview(snap);
    if (snap.option == 0) {
        Preview = false;
        filterCurrentFrame(snap);
        return;
    }
    lv::Filter_Frame_Range(withSettings(), snap);
}

void FilterDialog::runThenRebuildPreview(const RunSnapshot& snap) {
    host_.Quo_Refresh();
    Preview = false;
    if (snap.option == 0) filterCurrentFrame(snap);
    else if (host_.Quo_GetTotalFrames() == 0) Offer_New_Animation();
    else lv::Filter_Frame_Range(withSettings(), snap);
    rebuildPreview();
}

RunSnapshot FilterDialog::snapshot() const {
    RunSnapshot s = FrameDialog::snapshot();
    if (chkUseAlpha) s.useAlpha = controlValue(*chkUseAlpha);
    return s;
}

void FilterDialog::rebuildPreview() { drawPreview(); }

}  // namespace lv
