#include "tools/frames/FrameToolDialog.h"

namespace lv {

FrameDescription toolDescription(const QString& formName, const QString& caption, int footTop,
                                 std::vector<ControlPlace> layout, std::vector<ApplyStep> apply) {
    FrameDescription d;
    d.formName = formName;
    d.caption = caption;
    d.clientWidth = kToolWidth;
    d.clientHeight = footTop + 975;
    d.layout = std::move(layout);
    d.layout.push_back({"chkUndoSave", "Save Undo", 120, footTop, 1335, 255, 4});
    d.layout.push_back({"cmd_Run", "Apply", 120, footTop + 480, 1455, 375, 1});
    d.layout.push_back({"cmdUndo", "Undo", 1680, footTop + 480, 1215, 375, 3});
    d.layout.push_back({"cmdCancel", "Done", 3000, footTop + 480, 1575, 375, 2});
    d.apply = std::move(apply);
    d.frameLists = false;
    return d;
}

FrameToolDialog::FrameToolDialog(FrameDescription description)
    : DialogFrame(description), d_(std::move(description)) {
    Label1->setWordWrap(true);
}

void FrameToolDialog::Form_Load() {
    guarded([this] {
        loadFrame();
        Apply_Theme();
    });
}

}  // namespace lv
