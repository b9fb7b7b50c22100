#include "tools/frames/PingPong.h"

#include "host/HostObject.h"

namespace lv {

namespace {

FrameDescription pingPongDescription() {
    return toolDescription({.formName = "frmPingPong",
                            .caption = "Lumvane-Ping Pong Animation",
                            .footTop = 840,
                            .layout = {{"Label1",
                                        "This plugin appends a reversed version of the current animation which gives "
                                        "a time stop and reverse effect.",
                                        120, 120, 4455, 615}},
                            .apply = frameToolApply()});
}

}  // namespace

// Each pass makes frame i current and inserts after the last frame, whose number is asked anew every time:
// the copies of Fm .. F0 go to the end in that order.
void Append_Reversed_Frames() {
    HostObject host;
    const int32_t m = host.Quo_GetTotalFrames() - 1;
    for (int32_t i = m; i >= 0; --i) {
        host.Quo_GotoFrame(i);
        host.Quo_InsertFrame(host.Quo_GetTotalFrames() - 1);
        host.Quo_GotoFrame(i);
    }
}

frmPingPong::frmPingPong() : FrameToolDialog(pingPongDescription()) {
    placeControls();
    Form_Load();
}

}  // namespace lv
