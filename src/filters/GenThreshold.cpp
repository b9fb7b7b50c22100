/*
 * Runs the animated threshold over a range. For each frame in order, it moves the host there,
 * computes that frame's level, and has FrameHandOver pass the frame's planes to the grey-cut
 * kernel and write them back. All of this happens inside a RunBracket that is closed after the
 * last frame.
 */
#include "filters/GenThreshold.h"

#include "core/RunBracket.h"
#include "core/VbText.h"
#include "dialog/Layout.h"
#include "filters/FrameHandOver.h"
#include "kernels/Kernels.h"

namespace lv {

// Example: first 10, last 20, f 15 gives 5 / 10 * 255 = 127.5, which rounds to 128. Returning
// early when f >= last also covers a one-frame range, where first == last and the division would
// have a zero divisor.
int16_t thresholdLevel(int32_t f, int32_t first, int32_t last) {
    if (f >= last) return 255;
    return static_cast<int16_t>(roundEvenInt(static_cast<double>(f - first) / (last - first) * 255.0));
}

void GenerateThreshold(const RunSnapshot& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    RunBracket bracket(host, kProgressBarBracket);
    // Each frame's grey cut at its level, in one pass that writes it as all three planes.
    FrameHandOver frames(host);
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        // GotoFrame must come before change, because change fetches the current picture's planes.
        host.Quo_GotoFrame(f);
        // The level is computed per frame from the range bounds, so it climbs from 0 at startIndex
        // to 255 at endIndex.
        const int16_t level = thresholdLevel(f, s.startIndex, s.endIndex);
        frames.change([&](RgbPlanes& p) { kern::LumvaneGreyCut(p.R.data(), p.G.data(), p.B.data(), level, W, H); });
    }
    bracket.close();
}

FrameDescription frmGenThreshold::description() {
    return {.formName = "frmGenThreshold",
            .caption = "Lumvane-Animated Threshold",
            .clientWidth = 4695,
            .clientHeight = 2175,
            .layout = joined({
                {{"Label1", "Frame by Frame Threshold Filter", 120, 120, 4455, 255}},
                frameLists({.left = 1860, .top = 480, .listLeft = 2880}),
                {undoBox(1200, 5)},
                buttonRow(1680, 6),
            }),
            .apply = filterApply({ApplyStep::SpanCheck}),
            .fillOffers = true,
            .platformButtons = true};
}

frmGenThreshold::frmGenThreshold() : FrameDialog(description()) {
    placeControls();
    Form_Load();
}

}  // namespace lv
