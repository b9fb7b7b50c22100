#pragma once
// The night-vision filter: the current picture, or every frame of the range, given the look of night-vision
// goggles by the kernel NightVision; with "Use Alpha?" the look shows only as far as the alpha plane lets
// it through. The preview shows the picture current when the dialog opened, filtered once; the dialog has
// no setting that redraws it.
#include "filters/FilterDialog.h"

namespace lv {

namespace NightvisionMod {
const FilterDescription& filter();
void Filter_Current_Frame(const FilterCall& call);
void Filter_Frame_Range(const RunSnapshot& settings);
}  // namespace NightvisionMod

class frmNightVision : public FilterDialog {
    Q_OBJECT
public:
    frmNightVision();

    static FrameDescription description();

protected:
    void run(const RunSnapshot& snap) override;
};

}  // namespace lv
