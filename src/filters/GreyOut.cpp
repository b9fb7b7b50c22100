/*
 * Builds the grey-out dialog from a table of its own controls and a kernel that desaturates by the
 * chosen channel. withSettings turns the checked option into a channel number and reads the
 * sliders through the table. It then builds a fresh filter description whose preview and picture
 * run the same kernel. The constructor makes the controls, links each slider to its box, places
 * them and connects the handlers. Only then does it load the form.
 */
#include "filters/GreyOut.h"

#include "core/VbText.h"
#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

using Form = frmGreyOut;
// Shared by the three channel sliders: 0 .. 255, starting at 128 to match the boxes' initial text.
const Range kLevel{0, 255, 128, 5};
// The option buttons have small offsets because they sit inside Frame1. The tolerance slider is
// the only one that reaches below zero: -255 .. 255, starting at 0.
const OwnControls<Form, GreyOutSettings> kControls{
    {LV_OWN(Form, Label2), "Red", 480, 2520, 735, 255},
    {LV_OWN(Form, Label3), "Green", 480, 2880, 735, 255},
    {LV_OWN(Form, Label4), "Blue", 480, 3240, 735, 255},
    {LV_OWN(Form, Label5), "Tolerance", 120, 3660, 1035, 255},
    {LV_OWN(Form, Frame1), "", 60, 2400, 375, 1140},  // the three channels' options, one choice
    {LV_OWN(Form, chkRed), "", 60, 120, 255, 255},
    {LV_OWN(Form, RedSlider), "", 1200, 2460, 2535, 375, 8, &GreyOutSettings::red, kLevel},
    {LV_OWN(Form, lblRed), "128", 3840, 2490, 735, 315, 9},
    {LV_OWN(Form, chkGreen), "", 60, 480, 255, 255},
    {LV_OWN(Form, GreenSlider), "", 1200, 2820, 2535, 375, 10, &GreyOutSettings::green, kLevel},
    {LV_OWN(Form, lblGreen), "128", 3840, 2850, 735, 315, 11},
    {LV_OWN(Form, chkBlue), "", 60, 840, 255, 255},
    {LV_OWN(Form, BlueSlider), "", 1200, 3180, 2535, 375, 12, &GreyOutSettings::blue, kLevel},
    {LV_OWN(Form, lblBlue), "128", 3840, 3210, 735, 315, 13},
    {LV_OWN(Form, ToleranceSlider), "", 1200, 3600, 2535, 375, 14, &GreyOutSettings::tolerance, {-255, 255, 0, 5}},
    {LV_OWN(Form, lblTolerance), "0", 3840, 3630, 735, 315, 15},
};

// With no channel chosen (0), it returns before the kernel, so the picture stays as it is. Channel
// 2 picks levels[1], the green slider; at its default of 128, greyOutStrength gives 50.
void greyOut(FilterWork& w, const GreyOutSettings& s) {
    const int32_t channel = s.channel;
    if (channel < 1 || channel > 3) return;
    const int32_t levels[] = {s.red, s.green, s.blue};
    const int16_t pct = greyOutStrength(levels[channel - 1]);
    kern::GreyOut(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(), pct, channel, s.tolerance, w.W, w.H);
}

}  // namespace

const OwnControls<frmGreyOut, GreyOutSettings>& frmGreyOut::controls() { return kControls; }

// Example: v 128 gives 127 / 255 * 100 = 49.8, rounded to 50; v 0 gives 100 and v 255 gives 0.
int16_t greyOutStrength(int32_t v) { return static_cast<int16_t>(roundEvenInt((255 - v) / 255.0 * 100)); }

FilterDescription frmGreyOut::filter(const GreyOutSettings& s) {
    // The lambda holds its own copy of s, so the description keeps the settings it was built from.
    const FilterKernel kernel = [s](FilterWork& w) { greyOut(w, s); };
    return channelFilter({.preview = kernel,
                          .picture = kernel,
                          .pictureClearsProgress = true,
                          .share = RangeShare::None,
                          .rangeEnd = {EndCall::GotoCurrent, EndCall::Refresh}});
}

FrameDescription frmGreyOut::description() {
    return channelFrame({.formName = "frmGreyOut",
                          .caption = "Lumvane - GreyOut Filter",
                          .clientWidth = 4695,
                          .clientHeight = 4575,
                          .layout = joined({
                              {{"Label1", "Desaturate Filter By Channel", 120, 120, 4455, 255}},
                              previewPlaces(
                                  {.size = 1935, .left = 2160, .width = 1695, .firstTab = 5, .useAlpha = false}),
                              frameLists({.left = 2160, .top = 1140, .listLeft = 3180}),
                              // The last row stands below the tolerance row.
                              {undoBox(4080, 16)},
                              narrowButtonRow(4080, 17),
                              places(kControls),
                          })});
}

// filter({}) starts with channel 0, so the first preview leaves the picture unchanged until an
// option is chosen.
frmGreyOut::frmGreyOut() : ChannelDialog(description(), filter({})) {
    makeControls(*this, kControls);
    struct RowOf {
        QRadioButton* option;
        Slider* slider;
        QLineEdit* box;
    };
    // Gathers each channel's option, slider and box, so the linking and the handlers below are
    // written once for all three.
    const RowOf rows[] = {
        {chkRed, RedSlider, lblRed}, {chkGreen, GreenSlider, lblGreen}, {chkBlue, BlueSlider, lblBlue}};
    for (const RowOf& r : rows) linkRow(*r.slider, *r.box);
    linkRow(*ToleranceSlider, *lblTolerance);
    placeControls();
    // A choice draws the preview; so does a release over the chosen channel's slider.
    for (const RowOf& r : rows) {
        // Copied out of r so the lambda holds the pointer itself, not a reference into the local
        // rows array, which is gone once the constructor returns.
        QRadioButton* option = r.option;
        // toggled fires for the button losing the choice as well. Only the one becoming chosen
        // redraws, so a switch draws once.
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen) Refresh_Preview();
        });
        // A slider of a channel that isn't chosen doesn't redraw, because only the chosen
        // channel's level reaches the kernel.
        connect(r.slider, &Slider::MouseUp, this, [this, option] {
            if (option->isChecked()) Refresh_Preview();
        });
    }
    // Every move of the tolerance and every release over it: its box shows the value, the preview is drawn.
    connect(ToleranceSlider, &Slider::MouseUp, lblTolerance,
            [this] { lblTolerance->setText(QString::number(ToleranceSlider->value())); });
    // The box update above is connected first, so on a release the text changes before the preview
    // is drawn.
    for (auto event : {&Slider::Scroll, &Slider::MouseUp})
        connect(ToleranceSlider, event, this, &FilterDialog::Refresh_Preview);
    // Loaded only after every control exists and is wired.
    Form_Load();
}

// The first checked option wins. With none checked, channel stays 0, which greyOut treats as no
// change.
FilterDescription frmGreyOut::withSettings() const {
    int32_t channel = 0;
    if (chkRed->isChecked()) channel = 1;
    else if (chkGreen->isChecked()) channel = 2;
    else if (chkBlue->isChecked()) channel = 3;
    return filter(readSettings(*this, kControls, GreyOutSettings{.channel = channel}));
}

}  // namespace lv
