#include "filters/GreyOut.h"

#include "core/FormLayout.h"
#include "core/VbText.h"
#include "dialog/Layout.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"

namespace lv {

namespace {

const OwnControls<GreyOutSettings> kControls{
    {{"RedSlider", "", 1200, 2460, 2535, 375, 8}, &GreyOutSettings::red},
    {{"GreenSlider", "", 1200, 2820, 2535, 375, 10}, &GreyOutSettings::green},
    {{"BlueSlider", "", 1200, 3180, 2535, 375, 12}, &GreyOutSettings::blue},
    {{"ToleranceSlider", "", 1200, 3600, 2535, 375, 14}, &GreyOutSettings::tolerance},
};

void greyOut(FilterWork& w) {
    const GreyOutSettings& s = w.settings.settings<GreyOutSettings>();
    const int32_t channel = s.channel;
    if (channel < 1 || channel > 3) return;
    const int32_t levels[] = {s.red, s.green, s.blue};
    const int16_t pct = greyOutStrength(levels[channel - 1]);
    kern::GreyOut(w.planes.R.data(), w.planes.G.data(), w.planes.B.data(), pct, channel, s.tolerance, w.W, w.H);
}

}  // namespace

int16_t greyOutStrength(int32_t v) { return static_cast<int16_t>(roundEvenInt((255 - v) / 255.0 * 100)); }

const FilterDescription& frmGreyOut::filter() {
    static const FilterDescription f = channelFilter({.preview = greyOut,
                                                      .picture = greyOut,
                                                      .pictureClearsProgress = true,
                                                      .share = RangeShare::None,
                                                      .rangeEnd = {EndCall::GotoCurrent, EndCall::Refresh}});
    return f;
}

FrameDescription frmGreyOut::description() {
    return channelFrame({.formName = "frmGreyOut",
                          .caption = "Lumvane - GreyOut Filter",
                          .clientWidth = 4695,
                          .clientHeight = 4575,
                          .layout = joined({
                              {
                                  {"Label1", "Desaturate Filter By Channel", 120, 120, 4455, 255},
                                  {"ImageBox", "", 120, 480, 1935, 1935},
                                  {"optDirection(0)", "Current Frame", 2160, 480, 1695, 255, 5},
                                  {"optDirection(1)", "Multiple Frames", 2160, 780, 1695, 255, 6},
                              },
                              frameLists({.left = 2160, .top = 1140, .listLeft = 3180}),
                              {
                                  {"Frame1", "", 60, 2400, 375, 1140},
                                  {"Label2", "Red", 480, 2520, 735, 255},
                                  {"lblRed", "", 3840, 2490, 735, 315, 9},
                                  {"Label3", "Green", 480, 2880, 735, 255},
                                  {"lblGreen", "", 3840, 2850, 735, 315, 11},
                                  {"Label4", "Blue", 480, 3240, 735, 255},
                                  {"lblBlue", "", 3840, 3210, 735, 315, 13},
                                  {"Label5", "Tolerance", 120, 3660, 1035, 255},
                                  {"lblTolerance", "", 3840, 3630, 735, 315, 15},
                                  // The last row stands below the tolerance row.
                                  undoBox(4080, 16),
                              },
                              narrowButtonRow(4080, 17),
                              places(kControls),
                          })});
}

frmGreyOut::frmGreyOut() : ChannelDialog(description(), filter()) {
    Label2 = addLabel(QStringLiteral("Label2"));
    Label3 = addLabel(QStringLiteral("Label3"));
    Label4 = addLabel(QStringLiteral("Label4"));
    Label5 = addLabel(QStringLiteral("Label5"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    struct RowOf {
        QRadioButton*& option;
        Slider*& slider;
        QLineEdit*& box;
        const char* optionName;
        int32_t GreyOutSettings::*level;
        const char* boxName;
    };
    const RowOf rows[] = {{chkRed, RedSlider, lblRed, "chkRed", &GreyOutSettings::red, "lblRed"},
                          {chkGreen, GreenSlider, lblGreen, "chkGreen", &GreyOutSettings::green, "lblGreen"},
                          {chkBlue, BlueSlider, lblBlue, "chkBlue", &GreyOutSettings::blue, "lblBlue"}};
    int top = 120;
    for (size_t i = 0; i < 3; ++i) {
        const RowOf& r = rows[i];
        r.option = new QRadioButton(Frame1);  // the frame makes the three one group
        r.option->setObjectName(QString::fromLatin1(r.optionName));
        r.option->setGeometry(twipsRect(60, top, 255, 255));
        top += 360;
        const Row row = addRow(controlName(kControls, r.level), QString::fromLatin1(r.boxName), 0, 255, 128,
                               QStringLiteral("128"));
        r.slider = row.slider;
        r.box = row.box;
    }
    const Row tolerance = addRow(controlName(kControls, &GreyOutSettings::tolerance), QStringLiteral("lblTolerance"),
                                 -255, 255, 0, QStringLiteral("0"));
    ToleranceSlider = tolerance.slider;
    lblTolerance = tolerance.box;
    placeControls();
    // A choice draws the preview; so does a release over the chosen channel's slider.
    for (const RowOf& r : rows) {
        QRadioButton* option = r.option;
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            if (chosen) Refresh_Preview();
        });
        connect(r.slider, &Slider::MouseUp, this, [this, option] {
            if (option->isChecked()) Refresh_Preview();
        });
    }
    // Every move of the tolerance and every release over it: its box shows the value, the preview is drawn.
    connect(ToleranceSlider, &Slider::MouseUp, lblTolerance,
            [this] { lblTolerance->setText(QString::number(ToleranceSlider->value())); });
    for (auto event : {&Slider::Scroll, &Slider::MouseUp})
        connect(ToleranceSlider, event, this, &FilterDialog::Refresh_Preview);
    Form_Load();
}

RunSnapshot frmGreyOut::snapshot() const {
    RunSnapshot s = ChannelDialog::snapshot();
    int32_t channel = 0;
    if (chkRed->isChecked()) channel = 1;
    else if (chkGreen->isChecked()) channel = 2;
    else if (chkBlue->isChecked()) channel = 3;
    s.own = readSettings(*this, kControls, GreyOutSettings{.channel = channel});
    return s;
}

}  // namespace lv
