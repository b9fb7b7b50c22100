#include "filters/FrameDialog.h"

namespace lv {

FrameDescription frameDescription(const QString& formName, const QString& caption, int clientWidth, int clientHeight,
                                  std::vector<ControlPlace> layout) {
    FrameDescription d;
    d.formName = formName;
    d.caption = caption;
    d.clientWidth = clientWidth;
    d.clientHeight = clientHeight;
    d.layout = std::move(layout);
    d.fillOffers = true;
    d.apply = filterApply();
    return d;
}

void addRangeOptions(FrameDescription& d) {
    d.optionsName = kOptDirection;
    d.options = {QStringLiteral("Current Frame"), QStringLiteral("Multiple Frames")};
    d.offerOption = 1;
}

FrameDialog::FrameDialog(FrameDescription description) : DialogFrame(description), d_(std::move(description)) {}

void FrameDialog::Form_Load() {
    guarded([this] {
        loadFrame();
        Apply_Theme();
    });
}

bool FrameDialog::choiceOutOfStep(int32_t count) const {
    return count != cboFrameStart->count() || count != cboFrameEnd->count();
}

void FrameDialog::showAgain() {
    show();
    raise();
    activateWindow();
}

}  // namespace lv
