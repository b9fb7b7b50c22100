#pragma once
// The ping-pong tool: the animation's frames copied once more after its end in reverse order, so that it
// plays forward and then back. F0 .. Fm become F0 .. Fm Fm .. F0: the last frame twice in the middle, the
// end a copy of F0. The host's own frame operations do the work; no pixel passes through the program.
#include "tools/frames/FrameToolDialog.h"

namespace lv {

// Appends copies of the last frame down to frame 0 to the end of the host's animation.
void Append_Reversed_Frames();

class frmPingPong : public FrameToolDialog {
    Q_OBJECT
public:
    frmPingPong();

protected:
    void runTool() override { Append_Reversed_Frames(); }
};

}  // namespace lv
