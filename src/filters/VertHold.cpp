/*
 * Implements the vertical hold dialog and its run. holdOffset turns each frame of the range into a
 * push that falls linearly from H to 0. VerticalHold walks the range inclusively and keeps the
 * host under a RunBracket until close. For each frame, FrameHandOver passes the planes to
 * PushOverlay, together with either the frame itself or a copy with divider rows.
 */
#include "filters/VertHold.h"

#include "core/RunBracket.h"
#include "core/VbText.h"
#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "filters/FrameHandOver.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

const OwnControls<frmVertHold, VertHoldSettings> kControls{
    {LV_OWN(frmVertHold, chkDivider), "Divider Line?", 120, 720, 1695, 255, 5, &VertHoldSettings::divider}};

}  // namespace

const OwnControls<frmVertHold, VertHoldSettings>& frmVertHold::controls() { return kControls; }

int16_t holdOffset(int32_t f, int32_t first, int32_t last, int32_t H) {
    // Frames at or past last get 0. This also covers first == last, so the division below never
    // runs on a zero span.
    if (f >= last) return 0;
    // For example, with first 0, last 4, H 99 and f 1: 3 / 4 * 99 = 74.25, which rounds to 74.
    return static_cast<int16_t>(roundEvenInt(static_cast<double>(last - f) / (last - first) * H));
}

void VerticalHold(const RunSnapshot& s, const VertHoldSettings& own) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    RunBracket bracket(host, kProgressBarBracket);
    const bool divider = own.divider == 1;
    FrameHandOver frames(host);
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        host.Quo_GotoFrame(f);
        const int16_t offset = holdOffset(f, s.startIndex, s.endIndex, H);
        frames.change([&](RgbPlanes& p) {
            // The frame pushed by itself: its rows turned round in place. With the divider, by a copy of itself
            // whose first and last rows are black.
            RgbPlanes copy;
            if (divider) {
                copy = p;
                // Rows 0 and H are blackened over x 0..W inclusive, because W and H are highest
                // indices, not sizes.
                for (int c = 0; c < 3; ++c)
                    for (int32_t x = 0; x <= W; ++x) copy[c].at(x, 0) = copy[c].at(x, H) = 0;
            }
            // Without the divider the frame overlays itself, and the copy stays empty.
            const RgbPlanes& by = divider ? copy : p;
            kern::PushOverlay(p.R.data(), p.G.data(), p.B.data(), by.R.data(), by.G.data(), by.B.data(), W, H, offset,
                              3);
        });
    }
    bracket.close();
}

FrameDescription frmVertHold::description() {
    return {.formName = "frmVertHold",
            .caption = "Lumvane-Vertical Hold",
            .clientWidth = 4695,
            .clientHeight = 2535,
            .layout = joined({
                {
                    {"Label1", "Creates a Rolling Vertical Hold Effect on the Animation", 120, 120, 4455, 435},
                },
                places(kControls),
                frameLists({.left = 1860, .top = 720, .listLeft = 2880}),
                {undoBox(1560, 6)},
                buttonRow(2040, 7),
            }),
            // The undo files once the range has passed its test, before "Apply" is disabled.
            .apply = moved(filterApply({ApplyStep::SpanCheck}), ApplyStep::SaveUndo, ApplyStep::DisableRun),
            .fillOffers = true};
}

frmVertHold::frmVertHold() : FrameDialog(description()) {
    makeControls(*this, kControls);
    placeControls();
    Form_Load();
}

// The divider setting is read from the control when the run starts; only the range comes from the
// snapshot.
void frmVertHold::run(const RunSnapshot& snap) { VerticalHold(snap, readSettings(*this, kControls)); }

}  // namespace lv
