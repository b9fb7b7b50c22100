/*
 * Shared dialog frame pieces: the range option list for filters, loading followed by the theme,
 * the count check against both frame lists, and bringing the dialog back after a run.
 */
#include "filters/FrameDialog.h"

namespace lv {

FrameDescription withRangeOptions(FrameDescription d) {
    d.optionsName = kOptDirection;
    d.options = {QStringLiteral("Current Frame"), QStringLiteral("Multiple Frames")};
    d.offerOption = 1;
    return d;
}

FrameDialog::FrameDialog(FrameDescription description) : DialogFrame(description), d_(std::move(description)) {}

void FrameDialog::Form_Load() {
    guarded([this] {
        loadFrame();
        Apply_Theme();
    });
}

// True when either list's item count differs from count, so a mismatch in one list is enough.
bool FrameDialog::choiceOutOfStep(int32_t count) const {
    return count != cboFrameStart->count() || count != cboFrameEnd->count();
}

void FrameDialog::showAgain() {
    show();
    raise();
    activateWindow();
}

}  // namespace lv
