/*
 * Implements the channel threshold filter on the channel dialog. One table, kControls, makes the
 * form's controls, gives their places and is read back into ChannelThresholdSettings. filter()
 * copies those settings into two steps: a preview step that thresholds, grey-steps and mixes the
 * planes in separate passes, and a full-size step that does the same in one kernel call. The
 * constructor links each slider row to its box and redraws the preview on ticks, on slider moves
 * of ticked rows and on mixing changes.
 */
#include "filters/ChannelThreshold.h"

#include "core/VbText.h"
#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"

#include <algorithm>
#include <cstdlib>

namespace lv {

namespace {

// The entries' order is the Mixing values' order: mixingOf casts an entry's index, so "Darken" is
// 4, and fullSize passes that number to the kernel.
const QStringList kMixingEntries{QStringLiteral("None"),       QStringLiteral("Default"), QStringLiteral("Additive"),
                                 QStringLiteral("Difference"), QStringLiteral("Darken"),  QStringLiteral("Lighten"),
                                 QStringLiteral("Multiply")};

using Settings = ChannelThresholdSettings;
using Form = frmChannelThreshold;
const Range kLevel{0, 255, 128, 5};
// The same table makes the controls, gives description() their places and is read by
// withSettings(), so a row added here appears in all three.
const OwnControls<Form, Settings> kControls{
    {LV_OWN(Form, Label2), "Red", 420, 2520, 735, 255},
    {LV_OWN(Form, Label3), "Green", 420, 2880, 735, 255},
    {LV_OWN(Form, Label4), "Blue", 420, 3240, 735, 255},
    {LV_OWN(Form, Label5), "Mixing", 2160, 1920, 735, 255},
    {LV_OWN(Form, Label6), "Grey", 420, 3600, 735, 255},
    {LV_OWN(Form, cboMixing), "", 2940, 1860, 1635, 330, 7, &Settings::mixing, {}, kMixingEntries},
    {LV_OWN(Form, chkRed), "", 120, 2520, 255, 255, 8, &Settings::red},
    {LV_OWN(Form, RedSlider), "", 1200, 2460, 2535, 375, 9, &Settings::redLevel, kLevel},
    {LV_OWN(Form, lblRed), "128", 3840, 2490, 735, 315, 10},
    {LV_OWN(Form, chkGreen), "", 120, 2880, 255, 255, 11, &Settings::green},
    {LV_OWN(Form, GreenSlider), "", 1200, 2820, 2535, 375, 12, &Settings::greenLevel, kLevel},
    {LV_OWN(Form, lblGreen), "128", 3840, 2850, 735, 315, 13},
    {LV_OWN(Form, chkBlue), "", 120, 3240, 255, 255, 14, &Settings::blue},
    {LV_OWN(Form, BlueSlider), "", 1200, 3180, 2535, 375, 15, &Settings::blueLevel, kLevel},
    {LV_OWN(Form, lblBlue), "128", 3840, 3210, 735, 315, 16},
    {LV_OWN(Form, chkRGB), "", 120, 3600, 255, 255, 17, &Settings::grey},
    {LV_OWN(Form, RGBSlider), "", 1200, 3540, 2535, 375, 18, &Settings::greyLevel, kLevel},
    {LV_OWN(Form, lblRGB), "128", 3840, 3570, 735, 315, 19},
};

// Each plane's level: its slider while its box is ticked, 256 (nothing reaches it) otherwise.
int32_t channelLevel(const Settings& s, int c) {
    const int32_t ticks[] = {s.red, s.green, s.blue};
    const int32_t levels[] = {s.redLevel, s.greenLevel, s.blueLevel};
    return ticks[c] == 1 ? levels[c] : 256;
}

// Each plane against its channel's level.
void thresholdPlanes(FilterWork& w, const Settings& s) {
    for (int c = 0; c < 3; ++c) kern::Threshold(w.planes[c].data(), channelLevel(s, c), w.W, w.H);
}

Mixing mixing(const Settings& s) { return mixingOf(s.mixing); }

void preview(FilterWork& w, const Settings& s) {
    // With no box ticked the preview stays unfiltered; the grey box alone is enough to filter.
    if (s.red != 1 && s.green != 1 && s.blue != 1 && s.grey != 1) return;
    // A copy of the planes from before thresholding, used for the grey test and for mixing.
    const RgbPlanes unfiltered = w.planes;
    thresholdPlanes(w, s);
    const size_t n = w.planes.R.size();
    if (s.grey == 1) {
        const int32_t g = s.greyLevel;
        for (size_t i = 0; i < n; ++i) {
            // The grey test reads the unfiltered pixel: (200, 100, 30) averages to 110, which is
            // below a level of 128, so each thresholded plane is halved.
            const bool below = greyOf(unfiltered.R.px[i], unfiltered.G.px[i], unfiltered.B.px[i]) < g;
            for (int c = 0; c < 3; ++c) w.planes[c].px[i] = greyStep(w.planes[c].px[i], below);
        }
    }
    const Mixing m = mixing(s);
    if (m == Mixing::None) return;
    for (int c = 0; c < 3; ++c)
        for (size_t i = 0; i < n; ++i) w.planes[c].px[i] = mixed(m, w.planes[c].px[i], unfiltered[c].px[i]);
}

// The threshold, the grey step against the unfiltered picture and the mixing with it in one pass over the planes,
// which hold the unfiltered picture until the pass writes them.
void fullSize(FilterWork& w, const Settings& s) {
    RgbPlanes& p = w.planes;
    const bool grey = s.grey == 1;
    // The grey level passed is 0 when the grey box is unticked, and mixing goes as its enum
    // number.
    kern::LumvaneChannelThreshold(p.R.data(), p.G.data(), p.B.data(), channelLevel(s, 0), channelLevel(s, 1),
                                  channelLevel(s, 2), grey ? 1 : 0, grey ? s.greyLevel : 0,
                                  static_cast<int32_t>(mixing(s)), w.W, w.H);
}

}  // namespace

const OwnControls<frmChannelThreshold, ChannelThresholdSettings>& frmChannelThreshold::controls() { return kControls; }

Mixing mixingOf(const QString& entry) {
    const qsizetype i = kMixingEntries.indexOf(entry);
    // Text that is not one of the entries gives None.
    return i < 0 ? Mixing::None : static_cast<Mixing>(i);
}

// The rounded mean of the three values: (1, 2, 2) gives 5/3 ≈ 1.67, hence 2.
int32_t greyOf(uint8_t r, uint8_t g, uint8_t b) { return roundEvenInt((r + g + b) / 3.0); }

uint8_t greyStep(uint8_t v, bool belowLevel) {
    // Halves the distance to 0 below the level and the distance to 255 otherwise: 100 becomes 50,
    // or 177.5 rounded half to even, which is 178.
    return static_cast<uint8_t>(roundEvenInt(belowLevel ? v / 2.0 : (v + 255) / 2.0));
}

uint8_t mixed(Mixing m, uint8_t v, uint8_t o) {
    switch (m) {
        case Mixing::None:
            return v;
        case Mixing::Default:
            // The rounded average: 3 and 4 give 3.5, rounded to even as 4.
            return static_cast<uint8_t>(roundEvenInt((v + o) / 2.0));
        case Mixing::Additive:
            // The sum stops at 255.
            return static_cast<uint8_t>(std::min(v + o, 255));
        case Mixing::Difference:
            return static_cast<uint8_t>(std::abs(o - v));
        case Mixing::Darken:
            return std::min(v, o);
        case Mixing::Lighten:
            return std::max(v, o);
        case Mixing::Multiply:
            // 128 × 128 / 255 ≈ 64.25, which gives 64.
            return static_cast<uint8_t>(roundEvenInt(v * o / 255.0));
    }
    // A value outside the enum leaves v unchanged.
    return v;
}

FilterDescription frmChannelThreshold::filter(const ChannelThresholdSettings& s) {
    // The settings are copied into both steps, so a run keeps the values that were read when its
    // filter was built.
    return channelFilter({.preview = [s](FilterWork& w) { preview(w, s); },
                          .picture = [s](FilterWork& w) { fullSize(w, s); },
                          .pictureClearsProgress = false,
                          .share = RangeShare::BeforeFrameQuotientFirst,
                          .rangeEnd = {EndCall::GotoCurrent, EndCall::Refresh, EndCall::ProgressZero}});
}

FrameDescription frmChannelThreshold::description() {
    return channelFrame({.formName = "frmChannelThreshold",
                          .caption = "Lumvane - Channel Threshold Filter",
                          .clientWidth = 4695,
                          .clientHeight = 4635,
                          .layout = joined({
                              {{"Label1", "Threshold Filter By Channel", 120, 120, 4455, 255}},
                              previewPlaces(
                                  {.size = 1935, .left = 2160, .width = 1695, .firstTab = 5, .useAlpha = false}),
                              frameLists({.left = 2160, .top = 1140, .listLeft = 3180}),
                              {undoBox(4080, 20)},
                              narrowButtonRow(4140, 21),
                              places(kControls),
                          })});
}

// The constructor's filter({}) holds default settings; this builds the filter from the controls as
// they stand now.
FilterDescription frmChannelThreshold::withSettings() const { return filter(readSettings(*this, kControls)); }

void frmChannelThreshold::rebuildPreview() {
    // The host is refreshed before the base dialog rebuilds the preview.
    host_.Quo_Refresh();
    ChannelDialog::rebuildPreview();
}

frmChannelThreshold::frmChannelThreshold() : ChannelDialog(description(), filter({})) {
    makeControls(*this, kControls);
    struct RowOf {
        QCheckBox* check;
        Slider* slider;
        QLineEdit* box;
    };
    const RowOf rows[] = {{chkRed, RedSlider, lblRed},
                          {chkGreen, GreenSlider, lblGreen},
                          {chkBlue, BlueSlider, lblBlue},
                          {chkRGB, RGBSlider, lblRGB}};
    for (const RowOf& r : rows) {
        r.check->setProperty("lvKeepColors", true);
        linkRow(*r.slider, *r.box);
    }
    placeControls();
    // A tick, a mixing chosen or left, and on a ticked row a move of the thumb (after its box shows the value)
    // or a release over the slider draw the preview anew.
    for (const RowOf& r : rows) {
        QCheckBox* check = r.check;
        connect(check, &QCheckBox::toggled, this, &FilterDialog::Refresh_Preview);
        for (auto event : {&Slider::Scroll, &Slider::MouseUp})
            connect(r.slider, event, this, [this, check] {
                // Thumb moves on an unticked row do not redraw the preview.
                if (check->isChecked()) Refresh_Preview();
            });
    }
    connect(cboMixing, &QComboBox::currentIndexChanged, this, &FilterDialog::Refresh_Preview);
    // Leaving the mixing box redraws the preview as well as a change of its entry.
    onFocusLeaving(*cboMixing, [this] { Refresh_Preview(); });
    Form_Load();
}

}  // namespace lv
