/*
 * Builds the toonify dialog and the filter it gives to FilterDialog. filter() captures a copy of
 * the settings in three paths. The preview and the full picture blur the planes in place, then
 * pass the blurred and unblurred planes to the toon kernel. Each frame of a range takes a single
 * LumvaneToon call instead. The slider and the edge box both feed Strength_Changed.
 */
#include "filters/Toon.h"

#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

// slider_toon has no settings field ({}), so its value reaches the filter only through LineStr.
const OwnControls<frmToon, ToonSettings> kControls{
    {LV_OWN(frmToon, slider_toon), "", 120, 2820, 4455, 375, 5, {}, {1, 100, 1}},
    {LV_OWN(frmToon, Label2), "Filter Strength: 1", 120, 2520, 2415, 255},
    {LV_OWN(frmToon, chkEdgeBoost), "Edge Boost?", 1860, 1380, 1695, 255, 9, &ToonSettings::edgeBoost},
};

}  // namespace

const OwnControls<frmToon, ToonSettings>& frmToon::controls() { return kControls; }

namespace ToonFilterMod {

namespace {

void blur(FilterWork& w) { kern::TriBlur(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(), w.W, w.H); }

// The cartoon from the blurred planes and the unblurred picture, into the blurred planes.
void toon(FilterWork& w, const ToonSettings& s, const RgbPlanes& unblurred) {
    // Only a value of exactly 1 picks ToonFilter2; both 0 and the greyed value 2 use ToonFilter.
    const auto& kernel = s.edgeBoost == 1 ? kern::ToonFilter2 : kern::ToonFilter;
    kernel(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(), unblurred.R.data(), unblurred.G.data(),
           unblurred.B.data(), w.W, w.H);
}

// i = 0, 1, ... while i <= LineStr / 2 with the fraction kept: floor(LineStr / 2) + 1 passes.
void toonPreview(FilterWork& w, const ToonSettings& s) {
    // The planes are copied before any blur because toon needs the unblurred picture after the
    // in-place passes.
    const RgbPlanes unblurred = w.planes;
    // For example, LineStr 5 gives 5 / 2 = 2, so i runs 0, 1, 2: three blurs against the picture's
    // five.
    for (int32_t i = 0; i <= s.lineStrength / 2; ++i) blur(w);
    toon(w, s, unblurred);
}

void toonPicture(FilterWork& w, const ToonSettings& s) {
    const RgbPlanes unblurred = w.planes;
    const int32_t n = s.lineStrength;
    for (int32_t i = 0; i < n; ++i) {
        blur(w);
        // The value is reported after each blur, using the index of that pass. For n = 4 the
        // values are 0, 22.5, 45 and 67.5, so 90 is never reached.
        w.host.Quo_SetProgress(90.0 * i / n);
    }
    toon(w, s, unblurred);
}

// The same passes and toon as a picture's, in one sweep over the frame.
void toonRangeFrame(FilterWork& w, const ToonSettings& s) {
    // edgeBoost is reduced to 0 or 1 here, so the greyed value 2 acts as unticked.
    kern::LumvaneToon(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(), s.lineStrength,
                      s.edgeBoost == 1 ? 1 : 0, w.W, w.H);
}

}  // namespace

FilterDescription filter(const ToonSettings& s) {
    return {.previewSize = 200,
            .preview = [s](FilterWork& w) { toonPreview(w, s); },
            .picture = [s](FilterWork& w) { toonPicture(w, s); },
            .rangeFrame = [s](FilterWork& w) { toonRangeFrame(w, s); },
            .hostUndo = HostUndo::BeforePicture,
            .pictureClearsProgress = true,
            .pictureEnd = {EndCall::Refresh},
            .range = RangeBy::Texts,
            .share = RangeShare::BeforeFrame,
            .refreshAfterFrame = true,
            .rangeEnd = {EndCall::GotoFirst, EndCall::ProgressZero}};
}

void Filter_Current_Frame(const FilterCall& call, const ToonSettings& s) { lv::Filter_Current_Frame(filter(s), call); }
void Filter_Frame_Range(const RunSnapshot& range, const ToonSettings& s) { lv::Filter_Frame_Range(filter(s), range); }

}  // namespace ToonFilterMod

FrameDescription frmToon::description() {
    return {.formName = "frmToon",
            .caption = "Lumvane-Toonify Filter",
            .clientWidth = 4695,
            .clientHeight = 3915,
            .layout = joined({
                {{"Label1", "This filter makes photos look more like cartoon drawings", 120, 120, 4455, 255}},
                previewPlaces({.size = 1575, .left = 1860, .width = 1695, .firstTab = 6}),
                frameLists({.left = 1860, .top = 1740, .listLeft = 2880}),
                {undoBox(3360, 10)},
                narrowButtonRow(3420, 11),
                places(kControls),
            }),
            .apply = filterApply(),
            .fillOffers = true};
}

// The filter built here uses the default settings: strength 1 and no edge boost.
frmToon::frmToon() : FilterDialog(description(), ToonFilterMod::filter({})) {
    makeControls(*this, kControls);
    placeControls();
    onEverySliderEvent(slider_toon, this, &frmToon::Strength_Changed);
    // Toggling the box runs the same handler, so LineStr is read again and the preview is redrawn
    // with the other kernel.
    connect(chkEdgeBoost, &QCheckBox::toggled, this, &frmToon::Strength_Changed);
    Form_Load();
}

void frmToon::Strength_Changed() {
    LineStr = slider_toon->value();
    Label2->setText(QStringLiteral("Filter Strength: %1").arg(LineStr));
    Refresh_Preview();
}

FilterDescription frmToon::withSettings() const {
    // LineStr comes in as the base settings and gives lineStrength, while readSettings fills
    // edgeBoost from the box.
    return ToonFilterMod::filter(readSettings(*this, kControls, ToonSettings{.lineStrength = LineStr}));
}

}  // namespace lv
