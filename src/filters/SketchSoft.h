#pragma once
// The soft-line sketch: the picture made grey unless "Color Sketch" is ticked, its negative blurred by BoxBlur
// and added back onto it, so that it turns white where the blur changes little and soft dark lines stay where
// the picture changes. The detail strength s sets the passes: floor(s / 2) + 1 on the preview's 201 x 201
// copy, s + 1 at full size, where the current frame reports 30 + 60 i / s before pass i and a range reports
// each frame's share after it. The host keeps an undo copy at every preview and current frame, and once
// before a range.
#include "dialog/ControlEvents.h"
#include "dialog/OwnControls.h"
#include "filters/FilterDialog.h"

namespace lv {

// The dialog's own settings: "Color Sketch" (0 unticked keeps the sketch grey) and the strength the handlers last
// read from the slider, at least 1.
struct SketchSoftSettings {
    int32_t colour = 0;
    int32_t strength = 1;
};

namespace SketchSoftFilter {
FilterDescription filter(const SketchSoftSettings& s);
void Filter_Current_Frame(const FilterCall& call, const SketchSoftSettings& s);
void Filter_Frame_Range(const RunSnapshot& range, const SketchSoftSettings& s);
}  // namespace SketchSoftFilter

class frmSketchSoft : public FilterDialog {
    Q_OBJECT
public:
    frmSketchSoft();

    static FrameDescription description();
    // The dialog's own controls, declared once.
    static const OwnControls<frmSketchSoft, SketchSoftSettings>& controls();

    Slider* slider_soft;  // the detail strength, 1 .. 100
    QLabel* Label2;       // "Detail Strength: N"
    QCheckBox* chkColor;  // "Color Sketch": no grey step

    int32_t DetailStrength = 1;  // the strength as the handlers last read it, at least 1

    // slider_soft's Click, Scroll, Change and Validate and chkColor's Click: the strength read from the slider,
    // shown, and the preview drawn anew.
    void Strength_Changed();

protected:
    FilterDescription withSettings() const override;  // the colour box and DetailStrength
};

}  // namespace lv
