/*
 * Defines the TV snow dialog: its three own controls with their places, its window layout, and the
 * two run procedures. Each procedure opens its own host connection and reads the buffer size. Both
 * then share snow(), which steps through the range and lets FrameHandOver pass each frame's planes
 * to a white-noise kernel. The progress is set back to zero at the end.
 */
#include "filters/TVSnow.h"

#include "dialog/Layout.h"
#include "filters/FrameHandOver.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

// The label starts as "10% Strength", matching the default strength of 10 in StrengthSettings.
const OwnControls<StrengthDialog, StrengthSettings> kControls{
    {LV_OWN(StrengthDialog, Slider1), "", 120, 480, 3015, 375, 5, &StrengthSettings::strength, {10, 100, 10}},
    {LV_OWN(StrengthDialog, Label2), "10% Strength", 3240, 540, 1335, 255},
    {LV_OWN(StrengthDialog, chkUseAlpha), "Use Alpha?", 120, 960, 1695, 255, 6},
};

// Every frame of the range with its noise; A limits it where given.
void snow(HostObject& host, const RunSnapshot& s, int32_t strength, int32_t W, int32_t H, const ColorPlane* A) {
    FrameHandOver frames(host);
    // The bounds are inclusive: startIndex 2 and endIndex 4 visit frames 2, 3 and 4.
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        host.Quo_GotoFrame(f);
        frames.change([&](RgbPlanes& p) {
            // A null A selects the unlimited kernel, and GenerateStatic always passes null.
            if (A)
                kern::WhiteNoiseAlpha(p.R.data(), p.G.data(), p.B.data(), A->data(), strength, W, H);
            else
                kern::WhiteNoise(p.R.data(), p.G.data(), p.B.data(), strength, W, H);
        });
    }
    host.Quo_SetProgress(0);
}

}  // namespace

const OwnControls<StrengthDialog, StrengthSettings>& frmTVSnow::controls() { return kControls; }

void GenerateStatic(const RunSnapshot& s, const StrengthSettings& own) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    snow(host, s, own.strength, W, H, nullptr);
}

void GenerateStaticAlpha(const RunSnapshot& s, const StrengthSettings& own) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const ColorPlane A = host.Quo_GetABuffer();
    snow(host, s, own.strength, W, H, &A);
    // Only the alpha variant moves the host back to frame 0 afterwards.
    host.Quo_GotoFrame(0);
}

FrameDescription frmTVSnow::description() {
    return strengthDescription({.formName = "frmTVSnow",
                                 .caption = "Lumvane-Animated White Noise / TV Snow",
                                 .clientWidth = 4695,
                                 .clientHeight = 2535,
                                 .layout = joined({
                                     {
                                         {"Label1", "Generates White Noise /TV Snow", 120, 120, 4455, 255},
                                     },
                                     places(kControls),
                                     frameLists({.left = 1860, .top = 960, .listLeft = 2880}),
                                     {undoBox(1560, 7)},
                                     buttonRow(2040, 8),
                                 })});
}

// The description is built for the base constructor. The controls are placed before Form_Load sets
// Label2 from the slider's value.
frmTVSnow::frmTVSnow() : StrengthDialog(description(), {GenerateStatic, GenerateStaticAlpha, kControls}) {
    placeControls();
    Form_Load();
}

}  // namespace lv
