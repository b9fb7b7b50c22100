#include "filters/Flicker.h"

#include "core/VbText.h"

#include <array>
#include <vector>

namespace lv {

const std::vector<const FlickerRows*>& flickerRowSets() {
    static const std::vector<const FlickerRows*> sets = [] {
        std::vector<const FlickerRows*> v{&sse2::kFlickerRows};
        __builtin_cpu_init();
#if LV_FLICKER_AVX2
        if (__builtin_cpu_supports("avx2")) v.push_back(&avx2::kFlickerRows);  // libgcc also asks the system
#endif
        return v;
    }();
    return sets;
}

namespace {

// A frame's flicker colour, asked from the host for every frame: the pairs of frames are counted from
// frame 0, not from the start of the range.
std::array<uint8_t, 3> flickerColour(HostObject& host, int32_t f) {
    const int32_t c = f % 4 < 2 ? host.Quo_getPrimaryColor() : host.Quo_getSecondaryColor();
    return {static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c & 65280) / 256),
            static_cast<uint8_t>((c & 16711680) / 65536)};
}

// Every frame of the range: its colour, and its planes blended in place by row(to, from, offset, colour byte) over
// x < W of each row y < H, then set back; column W and row H stay as they are. The run ends on frame 0. The host
// hands each frame over instead of copying it (the first is copied, to have planes to stand in for the next), so
// each byte is read and written once; the three planes' rows are taken in turn, so a row the blend reads beside
// them (the weights) comes from memory once for all three.
template <class Row>
void flickerRange(HostObject& host, const RunSnapshot& s, int32_t W, int32_t H, Row row) {
    RgbPlanes spare;  // the planes the host handed back for the last frame
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        const std::array<uint8_t, 3> colour = flickerColour(host, f);
        host.Quo_GotoFrame(f);
        RgbPlanes p = spare.R.empty() ? host.getBuffer() : host.takeBuffer(std::move(spare));
        if (W >= 0 && H >= 0) {
            const size_t stride = static_cast<size_t>(W) + 1;
            for (int32_t y = 0; y < H; ++y) {
                const size_t at = static_cast<size_t>(y) * stride;
                for (int c = 0; c < 3; ++c) row(p[c].data() + at, p[c].data() + at, at, colour[static_cast<size_t>(c)]);
            }
        }
        host.setBuffer(std::move(p));
        spare = std::move(p);
    }
    host.Quo_SetProgress(0);
    host.Quo_GotoFrame(0);
}

}  // namespace

int32_t flickerWeight(uint8_t a, int32_t s) { return roundEvenInt(a / 255.0 * s); }

void Flicker(const RunSnapshot& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const int32_t strength = s.value(QStringLiteral("Slider1"));
    const FlickerRows& rows = flickerRows();
    flickerRange(host, s, W, H, [&](uint8_t* d, const uint8_t* from, size_t, uint8_t k) {
        rows.row(d, from, W, k, strength);
    });
}

void FlickerAlpha(const RunSnapshot& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const ColorPlane A = host.Quo_GetABuffer();
    const int32_t strength = s.value(QStringLiteral("Slider1"));
    // The weight of every pixel, once for the run: one alpha plane serves every frame.
    std::array<uint8_t, 256> weightOf;
    for (int a = 0; a < 256; ++a)
        weightOf[static_cast<size_t>(a)] = static_cast<uint8_t>(flickerWeight(static_cast<uint8_t>(a), strength));
    std::vector<uint8_t> weights(A.size());
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = weightOf[A.px[i]];
    const FlickerRows& rows = flickerRows();
    flickerRange(host, s, W, H, [&](uint8_t* d, const uint8_t* from, size_t at, uint8_t k) {
        rows.weighted(d, from, weights.data() + at, W, k);
    });
}

FrameDescription frmFlicker::description() {
    return strengthDescription(
        QStringLiteral("frmFlicker"), QStringLiteral("Lumvane-Animated Flicker Filter"), 4695, 2895,
        {
            {"Label1", "Generates a flickering effect using the Primary and Secondary Colors", 120, 120, 4455, 435},
            {"Slider1", "", 120, 660, 3015, 375, 5},
            {"Label2", "10% Strength", 3240, 720, 1335, 255},
            {"chkUseAlpha", "Use Alpha?", 120, 1140, 1695, 255, 6},
            {"lblKeyIn", "Frame Start", 1860, 1140, 975, 255},
            {"cboFrameStart", "", 2880, 1140, 735, 330, 1},
            {"lblKeyOut", "Frame End", 1860, 1500, 975, 255},
            {"cboFrameEnd", "", 2880, 1500, 735, 330, 2},
            {"chkUndoSave", "Save Undo", 120, 1920, 1335, 375, 7},
            {"cmd_Run", "Apply", 120, 2400, 1455, 375, 3},
            {"cmdUndo", "Undo", 1680, 2400, 1215, 375, 8},
            {"cmdCancel", "Done", 3000, 2400, 1575, 375, 4},
        });
}

frmFlicker::frmFlicker() : StrengthDialog(description(), {90, Flicker, FlickerAlpha}) {
    placeControls();
    Form_Load();
}

}  // namespace lv
