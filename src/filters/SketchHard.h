#pragma once
// The hard-line sketch: a negative of the picture blurred "Detail" times, turned by SketchHard into lines
// against an unblurred reference at the "Line Strength"; a colour option then multiplies the lines with the
// frame's colours, posterised ("Cell Shaded") or chalked ("Graphic Novel"). The three kinds of run differ, as
// the dialog has always done it: the preview and every frame of a range sketch a grey picture, the current
// frame at full size its colours; a range blurs with BoxBlur, the others with TriBlur; "Cell Shaded"
// posterises the product in the preview but the colours before it at full size; "Graphic Novel" chalks at
// 51 in the preview and 50 at full size. The host keeps an undo copy at every preview and current frame, and
// once before a range.
#include "dialog/ControlEvents.h"
#include "dialog/OwnControls.h"
#include "filters/FilterDialog.h"

#include <QComboBox>

namespace lv {

// The dialog's own settings: the colour option's index, the blur passes ("Detail"), the line strength.
struct SketchHardSettings {
    int32_t option = 0;
    int32_t passes = 1;
    int32_t lineStrength = 255;
};

namespace SketchHardFilter {
FilterDescription filter(const SketchHardSettings& s);
void Filter_Current_Frame(const FilterCall& call, const SketchHardSettings& s);
void Filter_Frame_Range(const RunSnapshot& range, const SketchHardSettings& s);
}  // namespace SketchHardFilter

class frmSketchHard : public FilterDialog {
    Q_OBJECT
public:
    frmSketchHard();

    static FrameDescription description();
    // The dialog's own controls, declared once.
    static const OwnControls<frmSketchHard, SketchHardSettings>& controls();

    Slider* slider_LineStr;  // the line strength, 128 .. 255
    Slider* slider_Passes;   // the blur passes, 1 .. 100
    QLabel* Label2;          // "Detail"
    QLabel* Label3;          // "Line Strength"
    QLabel* lblOptions;
    QComboBox* cboSketchOptions;

    // The frame's theme, then the four colour options with the first chosen, which draws a preview.
    void Apply_Theme() override;

protected:
    FilterDescription withSettings() const override;
};

}  // namespace lv
