#pragma once
// The grey-out filter: the picture desaturated by the channel chosen among three option buttons, with that
// channel's slider as the strength and a common tolerance, all in the kernel GreyOut. Nothing chosen leaves the
// picture as it is. A channel's slider only shows its value in its box while it moves; a release over the chosen
// channel's slider, a choice, a box left and every move of the tolerance draw the preview anew.
#include "dialog/OwnControls.h"
#include "filters/ChannelDialog.h"

#include <QGroupBox>
#include <QRadioButton>

namespace lv {

// The strength handed to GreyOut for a channel's level v: (255 - v) / 255 * 100 rounded, 100 at 0, 0 at 255.
int16_t greyOutStrength(int32_t v);

// The dialog's own settings: the channel chosen (1 red, 2 green, 3 blue, 0 none), each channel's level and the
// tolerance, the sliders' positions.
struct GreyOutSettings {
    int32_t channel = 0;
    int32_t red = 128, green = 128, blue = 128;
    int32_t tolerance = 0;
};

class frmGreyOut : public ChannelDialog {
    Q_OBJECT
public:
    frmGreyOut();

    static FrameDescription description();
    static const OwnControls<frmGreyOut, GreyOutSettings>& controls();  // the dialog's own controls, declared once
    static FilterDescription filter(const GreyOutSettings& s);

    QLabel *Label2, *Label3, *Label4, *Label5;
    QGroupBox* Frame1;
    QRadioButton *chkRed, *chkGreen, *chkBlue;  // in Frame1; none chosen when the dialog opens
    Slider *RedSlider, *GreenSlider, *BlueSlider, *ToleranceSlider;
    QLineEdit *lblRed, *lblGreen, *lblBlue, *lblTolerance;

protected:
    FilterDescription withSettings() const override;  // the chosen channel and the sliders
};

}  // namespace lv
