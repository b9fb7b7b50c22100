/*
 * Provides the shared dialog for effects with a strength in percent. strengthDescription adjusts a
 * frame description's Apply steps. StrengthDialog creates the effect's own controls, keeps Label2
 * in step with Slider1, and adds the "Use Alpha?" state to the run snapshot. At run time it hands
 * the snapshot and the current settings to the effect's plain or alpha procedure.
 */
#include "filters/StrengthDialog.h"

#include "core/VbText.h"

namespace lv {

FrameDescription strengthDescription(FrameDescription d) {
    // The undo files are written before the range is tested.
    d.apply = moved(filterApply({ApplyStep::SpanCheck}), ApplyStep::SaveUndo, ApplyStep::SpanCheck);
    d.fillOffers = true;
    return d;
}

StrengthDialog::StrengthDialog(FrameDescription description, StrengthEffect effect)
    : FrameDialog(std::move(description)), effect_(std::move(effect)) {
    makeControls(*this, effect_.controls);
    Slider1->setSingleStep(5);
    Slider1->setPageStep(10);
    Slider1->setProperty("lvKeepColors", true);
    // Each value change goes through guarded() before Slider1_Change rewrites the label.
    connect(Slider1, &QSlider::valueChanged, this, [this] { guarded([this] { Slider1_Change(); }); });
}

void StrengthDialog::Slider1_Change() { Label2->setText(vbStr(Slider1->value()) + QStringLiteral("% Strength")); }

void StrengthDialog::Form_Load() {
    Slider1_Change();
    FrameDialog::Form_Load();
}

RunSnapshot StrengthDialog::snapshot() const {
    RunSnapshot s = FrameDialog::snapshot();
    s.useAlpha = controlValue(*chkUseAlpha);
    return s;
}

// Any nonzero useAlpha picks the alpha procedure. The strength is read from the controls now, and
// the range comes from the snapshot.
void StrengthDialog::run(const RunSnapshot& snap) {
    (snap.useAlpha != 0 ? effect_.alpha : effect_.plain)(snap, readSettings(*this, effect_.controls));
}

}  // namespace lv
