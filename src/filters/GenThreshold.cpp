#include "filters/GenThreshold.h"

#include "core/RunBracket.h"
#include "core/VbText.h"
#include "kernels/Kernels.h"

namespace lv {

int16_t thresholdLevel(int32_t f, int32_t first, int32_t last) {
    if (f >= last) return 255;
    return static_cast<int16_t>(roundEvenInt(static_cast<double>(f - first) / (last - first) * 255.0));
}

void GenerateThreshold(const RunSnapshot& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    RunBracket bracket(host, {.statusClose = false, .progressZero = true});
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        host.Quo_GotoFrame(f);
        const int16_t level = thresholdLevel(f, s.startIndex, s.endIndex);
        RgbPlanes p = host.getBuffer();
        kern::GreyScale(p.R.data(), p.G.data(), p.B.data(), W, H);
        kern::Threshold(p.R.data(), level, W, H);
        host.Quo_SetRbuffer(p.R);
        host.Quo_SetGbuffer(p.R);
        host.Quo_SetBbuffer(p.R);
    }
    bracket.close();
}

FrameDescription frmGenThreshold::description() {
    return {.formName = "frmGenThreshold",
            .caption = "Lumvane-Animated Threshold",
            .clientWidth = 4695,
            .clientHeight = 2175,
            .layout = {
                {"Label1", "Frame by Frame Threshold Filter", 120, 120, 4455, 255},
                {"lblKeyIn", "Frame Start", 1860, 480, 975, 255},
                {"cboFrameStart", "", 2880, 480, 735, 330, 1},
                {"lblKeyOut", "Frame End", 1860, 840, 975, 255},
                {"cboFrameEnd", "", 2880, 840, 735, 330, 2},
                {"chkUndoSave", "Save Undo", 120, 1200, 1335, 375, 5},
                {"cmd_Run", "Apply", 120, 1680, 1455, 375, 3},
                {"cmdUndo", "Undo", 1680, 1680, 1215, 375, 6},
                {"cmdCancel", "Done", 3000, 1680, 1575, 375, 4},
            },
            .apply = filterApply({ApplyStep::SpanCheck}),
            .fillOffers = true,
            .platformButtons = true};
}

frmGenThreshold::frmGenThreshold() : FrameDialog(description()) {
    placeControls();
    Form_Load();
}

}  // namespace lv
