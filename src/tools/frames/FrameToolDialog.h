#pragma once
// The frame of the frame tools (swapper, copier, ping-pong, sprite sheet): the shared dialog frame without
// frame lists. The host connection, "Save Undo", "Apply" run as the tool's steps, "Undo", "Done", the theme
// and the offer to create an animation are the frame's; a tool adds its controls and its run. A tool has
// no activation and no renewal after a created animation of its own unless it states one.
#include "dialog/DialogFrame.h"

#include <vector>

namespace lv {

// What differs between the tools' windows: the names, the places of the tool's own controls above "Save Undo"
// and the three buttons (whose row starts at footTop, twips, the window ending below the buttons), the steps
// of its "Apply" and the buttons' face.
struct ToolLook {
    QString formName = {}, caption = {};
    int footTop = 0;
    std::vector<ControlPlace> layout = {};
    std::vector<ApplyStep> apply = {};
    bool platformButtons = false;
};
FrameDescription toolDescription(ToolLook look);

// Every tool's window is this wide (twips).
inline constexpr int kToolWidth = 4695;

class FrameToolDialog : public DialogFrame {
    Q_OBJECT
public:
    const FrameDescription& frame() const override { return d_; }
    void Form_Activate() override {}

protected:
    explicit FrameToolDialog(FrameDescription description);

    void Form_Load();  // the frame's loading, then the theme
    void fillFrames(int32_t) override {}
    void run(const RunSnapshot&) override { runTool(); }
    virtual void runTool() = 0;  // what "Apply" runs once its checks passed

private:
    FrameDescription d_;
};

}  // namespace lv
