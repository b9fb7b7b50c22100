#pragma once
// The toonify filter: a copy of the picture blurred by TriBlur, then ToonFilter (ToonFilter2 with "Edge
// Boost?") draws the cartoon from the blurred copy and the unblurred picture. A full-size picture gets
// LineStr passes, each followed by its progress 90 i / LineStr; the preview, redrawn at every slider event,
// gets floor(LineStr / 2) + 1 on its 201 x 201 copy. A range takes its frames from the lists' texts, reports
// each frame's share before it, redraws the host after it and ends on its first frame.
#include "dialog/ControlEvents.h"
#include "dialog/OwnControls.h"
#include "filters/FilterDialog.h"

namespace lv {

// The dialog's own settings: "Edge Boost?" (0 unticked, 1 ticked, 2 greyed) and the strength the handlers last
// read from the slider.
struct ToonSettings {
    int32_t edgeBoost = 0;
    int32_t lineStrength = 1;
};

namespace ToonFilterMod {
FilterDescription filter(const ToonSettings& s);
void Filter_Current_Frame(const FilterCall& call, const ToonSettings& s);
void Filter_Frame_Range(const RunSnapshot& range, const ToonSettings& s);
}  // namespace ToonFilterMod

class frmToon : public FilterDialog {
    Q_OBJECT
public:
    frmToon();

    static FrameDescription description();
    static const OwnControls<frmToon, ToonSettings>& controls();  // the dialog's own controls, declared once

    Slider* slider_toon;  // the strength, 1 .. 100
    QLabel* Label2;       // "Filter Strength: N"
    QCheckBox* chkEdgeBoost;

    int32_t LineStr = 1;  // the strength as the handlers last read it

    // slider_toon's Click, Scroll, Change and Validate and chkEdgeBoost's Click: LineStr read from the slider,
    // shown, and the preview drawn anew.
    void Strength_Changed();

protected:
    FilterDescription withSettings() const override;  // the edge box and LineStr
};

}  // namespace lv
