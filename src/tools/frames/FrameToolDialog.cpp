#include "tools/frames/FrameToolDialog.h"

namespace lv {

FrameDescription toolDescription(ToolLook look) {
    const int foot = look.footTop;
    // The button row starts 480 twips below "Save Undo" at footTop.
    look.layout.insert(look.layout.end(), {{"chkUndoSave", "Save Undo", 120, foot, 1335, 255, 4},
                                           {"cmd_Run", "Apply", 120, foot + 480, 1455, 375, 1},
                                           {"cmdUndo", "Undo", 1680, foot + 480, 1215, 375, 3},
                                           {"cmdCancel", "Done", 3000, foot + 480, 1575, 375, 2}});
    // The buttons end at footTop + 480 + 375; 120 twips more give foot + 975. E.g. footTop 840
    // makes the window 1815 twips high.
    return {.formName = std::move(look.formName),
            .caption = std::move(look.caption),
            .clientWidth = kToolWidth,
            .clientHeight = foot + 975,
            .layout = std::move(look.layout),
            .apply = std::move(look.apply),
            .platformButtons = look.platformButtons,
            .frameLists = false};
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
