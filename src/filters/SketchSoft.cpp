/*
 * Defines the soft-line sketch through one kernel function run with a pass count. A filter
 * description binds it to the preview, the current picture and range frames. The slider and the
 * colour box both go through Strength_Changed, which stores the clamped strength in
 * DetailStrength, relabels and redraws. withSettings passes DetailStrength in as the strength,
 * while the colour comes from the control table.
 */
#include "filters/SketchSoft.h"

#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"

#include <algorithm>

namespace lv {

namespace {

// The slider fills no settings field ({}); the strength reaches the settings only through
// DetailStrength. The label's initial text matches the slider's start of 1.
const OwnControls<frmSketchSoft, SketchSoftSettings> kControls{
    {LV_OWN(frmSketchSoft, slider_soft), "", 120, 2820, 4455, 375, 5, {}, {1, 100, 1}},
    {LV_OWN(frmSketchSoft, Label2), "Detail Strength: 1", 120, 2520, 2415, 255},
    {LV_OWN(frmSketchSoft, chkColor), "Color Sketch", 2220, 1380, 2355, 255, 9, &SketchSoftSettings::colour},
};

}  // namespace

const OwnControls<frmSketchSoft, SketchSoftSettings>& frmSketchSoft::controls() { return kControls; }

namespace SketchSoftFilter {

namespace {

// The sketch with the given blur passes; with progress, pass i of a full-size picture reports 30 + 60 i / s
// before it runs.
void sketch(FilterWork& w, const SketchSoftSettings& own, int32_t passes, bool progress) {
    RgbPlanes& X = w.planes;
    const bool grey = own.colour == 0;  // any other value keeps the colours
    if (grey) kern::GreyScale(X.R.data(), X.G.data(), X.B.data(), w.W, w.H);
    // Kept before Negative; AddBuffers lays it back over the blurred negative at the end.
    const RgbPlanes O = X;
    kern::Negative(X.R.data(), X.G.data(), X.B.data(), w.W, w.H);
    // Each pass blurs the result of the one before: from a copy, since the kernel writes what it reads.
    RgbPlanes N = X;
    // Here s only divides the progress; passes drives the loop. Example: strength 10 at full size
    // runs 11 passes, reporting 30, 36, ..., 90. Both the settings default and the clamp in
    // Strength_Changed keep s at 1 or more, so the division is defined.
    const int32_t s = own.strength;
    for (int32_t i = 0; i < passes; ++i) {
        if (progress) w.host.Quo_SetProgress(30 + 60.0 * i / s);
        kern::BoxBlur(X.R.data(), X.G.data(), X.B.data(), N.R.data(), N.G.data(), N.B.data(), w.W, w.H);
        // The copy catches up with X, so the next pass starts from this pass's result.
        N = X;
    }
    kern::AddBuffers(X.R.data(), X.G.data(), X.B.data(), O.R.data(), O.G.data(), O.B.data(), w.W, w.H);
}

}  // namespace

// Example for strength 7: the preview runs 7 / 2 + 1 = 4 passes, while the picture and each range
// frame run 8.
FilterDescription filter(const SketchSoftSettings& s) {
    return {
        .previewSize = 200,
        // i = 0, 1, ... while i <= s / 2 with the fraction kept: floor(s / 2) + 1 passes.
        .preview = [s](FilterWork& w) { sketch(w, s, s.strength / 2 + 1, false); },
        .picture = [s](FilterWork& w) { sketch(w, s, s.strength + 1, true); },
        // the same steps in one sweep over the frame
        .rangeFrame =
            [s](FilterWork& w) {
                // The grey flag is the inverse of colour: 1 when the box is unticked.
                kern::LumvaneSketchSoft(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(),
                                        s.colour == 0 ? 1 : 0, s.strength + 1, w.W, w.H);
            },
        .hostUndo = HostUndo::EveryCall,
        .previewClearsProgress = true,
        .pictureClearsProgress = true,
        .pictureEnd = {EndCall::Refresh, EndCall::ProgressZero},
        .range = RangeBy::Positions,
        .share = RangeShare::AfterFrameClearedBeforeWrite,
        .refreshAfterFrame = true,
        .rangeEnd = {EndCall::Refresh, EndCall::ProgressZero}};
}

// Forwarders that build the description from the given settings for each call.
void Filter_Current_Frame(const FilterCall& call, const SketchSoftSettings& s) {
    lv::Filter_Current_Frame(filter(s), call);
}
void Filter_Frame_Range(const RunSnapshot& range, const SketchSoftSettings& s) {
    lv::Filter_Frame_Range(filter(s), range);
}

}  // namespace SketchSoftFilter

FrameDescription frmSketchSoft::description() {
    return {.formName = "frmSketchSoft",
            .caption = "Lumvane- Sketch Filter (Soft Line)",
            .clientWidth = 4695,
            .clientHeight = 3915,
            .layout = joined({
                {{"Label1", "This filter makes photos look more like sketched drawings", 120, 120, 4455, 255}},
                previewPlaces({.size = 1935, .left = 2220, .width = 2355, .firstTab = 6}),
                frameLists({.left = 2220, .top = 1740, .listLeft = 3240}),
                {undoBox(3360, 10)},
                narrowButtonRow(3420, 11),
                places(kControls),
            }),
            .apply = filterApply(),
            .fillOffers = true,
            .disableAllButtons = true};
}

// Starts from the default settings: grey, strength 1, matching DetailStrength's initial value.
frmSketchSoft::frmSketchSoft() : FilterDialog(description(), SketchSoftFilter::filter({})) {
    makeControls(*this, kControls);
    placeControls();
    onEverySliderEvent(slider_soft, this, &frmSketchSoft::Strength_Changed);
    // Ticking the box also re-reads the slider, keeping DetailStrength current before the redraw.
    connect(chkColor, &QCheckBox::toggled, this, &frmSketchSoft::Strength_Changed);
    Form_Load();
}

void frmSketchSoft::Strength_Changed() {
    // Clamped to at least 1, which keeps the progress divisor in the kernel from being zero.
    DetailStrength = std::max(slider_soft->value(), 1);
    Label2->setText(QStringLiteral("Detail Strength: %1").arg(DetailStrength));
    Refresh_Preview();
}

// DetailStrength, not the slider, supplies the strength, so it holds whatever Strength_Changed
// last stored.
FilterDescription frmSketchSoft::withSettings() const {
    return SketchSoftFilter::filter(readSettings(*this, kControls, SketchSoftSettings{.strength = DetailStrength}));
}

}  // namespace lv
