#pragma once
// The channel threshold filter: each ticked channel reduced to two levels against its own level (Threshold at
// 256 makes an unticked channel's plane uniform), with "Grey" ticked every pixel pushed toward dark or light by
// the grey of the unfiltered picture (GreyThreshold), then the result mixed with the unfiltered picture as
// cboMixing says. At full size the grey step and the mixing are kernels, the mixing on a fresh unfiltered read
// of the picture; the preview, drawn at every setting event, does them in its own arithmetic below on its
// 201 x 201 copy, and shows the copy unchanged while nothing is ticked.
#include "dialog/OwnControls.h"
#include "filters/ChannelDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <cstdint>

namespace lv {

enum class Mixing { None, Default, Additive, Difference, Darken, Lighten, Multiply };
Mixing mixingOf(const QString& entry);  // the entry's exact text; any other text mixes nothing

// The preview's arithmetic, per sample. The grey of a pixel, (r + g + b) / 3 rounded; a sample of a pixel whose
// grey lies below the level halved, any other moved half way to 255 (halves to even); v mixed with the
// unfiltered sample o.
int32_t greyOf(uint8_t r, uint8_t g, uint8_t b);
uint8_t greyStep(uint8_t v, bool belowLevel);
uint8_t mixed(Mixing m, uint8_t v, uint8_t o);

// The dialog's own settings: each channel's box (0 unticked, 1 ticked, 2 greyed) and level, the grey step's box
// and level, the mixing list's text.
struct ChannelThresholdSettings {
    int32_t red = 0, green = 0, blue = 0, grey = 0;
    int32_t redLevel = 128, greenLevel = 128, blueLevel = 128, greyLevel = 128;
    QString mixing = {};
};

class frmChannelThreshold : public ChannelDialog {
    Q_OBJECT
public:
    frmChannelThreshold();

    static FrameDescription description();
    // The dialog's own controls, declared once.
    static const OwnControls<frmChannelThreshold, ChannelThresholdSettings>& controls();
    static FilterDescription filter(const ChannelThresholdSettings& s);

    QLabel *Label2, *Label3, *Label4, *Label5, *Label6;
    QCheckBox *chkRed, *chkGreen, *chkBlue, *chkRGB;
    Slider *RedSlider, *GreenSlider, *BlueSlider, *RGBSlider;
    QLineEdit *lblRed, *lblGreen, *lblBlue, *lblRGB;

    QComboBox* cboMixing;

protected:
    FilterDescription withSettings() const override;  // the boxes, the sliders and the mixing
    void rebuildPreview() override;  // one more refresh first
};

}  // namespace lv
