#pragma once
// The composite tool: frame k of the animation blended with stored frame k (scaled to the animation's size)
// in one of six modes at the slider's strength, optionally only where a mask allows: the host's alpha
// plane, or an animated mask file whose frames are scaled and parked in "TempMask k.dat" files for the
// run. The animation keeps its frame count; frames past the stored animation's last are left alone, and
// frames past the mask's last go through an all-zero mask, so they keep their pictures too.
#include "dialog/OwnControls.h"
#include "tools/stored/StoredToolDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

namespace lv {

// The dialog's own setting the run reads: the composite mode's text.
struct CompositeSettings {
    QString mode;
};

inline const QString kLoadAnimatedAlpha = QStringLiteral("Load Animated Alpha");

class frmCompositeAnims : public StoredToolDialog {
    Q_OBJECT
public:
    frmCompositeAnims();

    // The dialog's own controls, declared once.
    static const OwnControls<frmCompositeAnims, CompositeSettings>& controls();

    QLabel* Label3;
    QComboBox* cboModeOptions;  // modes 1 .. 6
    QLabel* Label5;             // the mix strength
    QSlider* Slider1;           // the stored animation's share, 1 .. 100
    QLabel* Label4;
    QComboBox* cboAlphaOptions;
    QLabel* Label6;             // the mask controls: shown only for "Load Animated Alpha"
    QLabel* Label7;
    QPushButton* cmdLoadMask;
    QLabel* ImageBox;           // the loaded mask's first frame
    PictureBox* PreviewBox;     // the surface ImageBox's picture is drawn through

    QString MaskPath;  // what the last "Load Mask" returned
    int16_t StoredPercent = 50;
    int16_t MainPercent = 50;

    void Form_Load();
    void Apply_Theme() override;
    void Fill_Composite_Lists();
    void Update_Mix_Strength();
    void Show_Mask_Controls();  // the alpha list's change, click, scroll and leaving
    void cmdLoadMask_Click();
    void Composite_Frames(int16_t mode);

protected:
    bool checks() override;
    void run(const RunSnapshot& snap) override;
    void refillAfterSizeChange() override { cached_ = host_.Quo_GetTotalFrames(); }
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace lv
