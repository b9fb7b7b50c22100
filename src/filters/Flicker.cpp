#include "filters/Flicker.h"

#include "core/VbText.h"
#include "dialog/Layout.h"
#include "kernels/Kernels.h"

#include <array>
#include <vector>

namespace lv {

namespace {

const OwnControls<StrengthDialog, StrengthSettings> kControls{
    {LV_OWN(StrengthDialog, Slider1), "", 120, 660, 3015, 375, 5, &StrengthSettings::strength, {10, 90, 10}},
    {LV_OWN(StrengthDialog, Label2), "10% Strength", 3240, 720, 1335, 255},
    {LV_OWN(StrengthDialog, chkUseAlpha), "Use Alpha?", 120, 1140, 1695, 255, 6},
};

// A frame's flicker colour, asked from the host for every frame: the pairs of frames are counted from
// frame 0, not from the start of the range.
std::array<uint8_t, 3> flickerColour(HostObject& host, int32_t f) {
    const int32_t c = f % 4 < 2 ? host.Quo_getPrimaryColor() : host.Quo_getSecondaryColor();
    return {static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c & 65280) / 256),
            static_cast<uint8_t>((c & 16711680) / 65536)};
}

// Every frame of the range: its colour, and its planes blended in place by blend(planes, colour) (column W and
// row H stay as they are), then set back. The run ends on frame 0. The host hands each frame over instead of
// copying it (the first is copied, to have planes to stand in for the next), so each byte is read and written once.
template <class Blend>
void flickerRange(HostObject& host, const RunSnapshot& s, Blend blend) {
    RgbPlanes spare;  // the planes the host handed back for the last frame
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        const std::array<uint8_t, 3> colour = flickerColour(host, f);
        host.Quo_GotoFrame(f);
        RgbPlanes p = spare.R.empty() ? host.getBuffer() : host.takeBuffer(std::move(spare));
        blend(p, colour);
        host.setBuffer(std::move(p));
        spare = std::move(p);
    }
    host.Quo_SetProgress(0);
    host.Quo_GotoFrame(0);
}

}  // namespace

const OwnControls<StrengthDialog, StrengthSettings>& frmFlicker::controls() { return kControls; }

int32_t flickerWeight(uint8_t a, int32_t s) { return roundEvenInt(a / 255.0 * s); }

void Flicker(const RunSnapshot& s, const StrengthSettings& own) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const int32_t strength = own.strength;
    flickerRange(host, s, [&](RgbPlanes& p, const std::array<uint8_t, 3>& k) {
        kern::LumvaneFlicker(p.R.data(), p.G.data(), p.B.data(), k[0], k[1], k[2], strength, W, H);
    });
}

void FlickerAlpha(const RunSnapshot& s, const StrengthSettings& own) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const ColorPlane A = host.Quo_GetABuffer();
    const int32_t strength = own.strength;
    // The weight of every pixel, once for the run: one alpha plane serves every frame.
    std::array<uint8_t, 256> weightOf;
    for (int a = 0; a < 256; ++a)
        weightOf[static_cast<size_t>(a)] = static_cast<uint8_t>(flickerWeight(static_cast<uint8_t>(a), strength));
    std::vector<uint8_t> weights(A.size());
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = weightOf[A.px[i]];
    flickerRange(host, s, [&](RgbPlanes& p, const std::array<uint8_t, 3>& k) {
        kern::LumvaneFlickerWeighted(p.R.data(), p.G.data(), p.B.data(), weights.data(), k[0], k[1], k[2], W, H);
    });
}

FrameDescription frmFlicker::description() {
    return strengthDescription({.formName = "frmFlicker",
                                 .caption = "Lumvane-Animated Flicker Filter",
                                 .clientWidth = 4695,
                                 .clientHeight = 2895,
                                 .layout = joined({
                                     {
                                         {"Label1",
                                          "Generates a flickering effect using the Primary and Secondary Colors", 120,
                                          120, 4455, 435},
                                     },
                                     places(kControls),
                                     frameLists({.left = 1860, .top = 1140, .listLeft = 2880}),
                                     {undoBox(1920, 7)},
                                     buttonRow(2400, 8),
                                 })});
}

frmFlicker::frmFlicker() : StrengthDialog(description(), {Flicker, FlickerAlpha, kControls}) {
    placeControls();
    Form_Load();
}

}  // namespace lv
