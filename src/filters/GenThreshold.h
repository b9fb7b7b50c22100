#pragma once
// The animated threshold: every frame of the range made grey and cut at a level that climbs evenly from 0 at
// the first frame to 255 at the last; the thresholded red plane is written as all three, so green and blue
// are lost. The host is locked with the busy pointer for the run and given back on every way out of it.
#include "filters/FrameDialog.h"

namespace lv {

// The level of frame f of first..last: (f - first) / (last - first) * 255, the quotient first, rounded;
// 255 at the last frame.
int16_t thresholdLevel(int32_t f, int32_t first, int32_t last);

void GenerateThreshold(const RunSnapshot& settings);  // the range

class frmGenThreshold : public FrameDialog {
    Q_OBJECT
public:
    frmGenThreshold();

    static FrameDescription description();

protected:
    void run(const RunSnapshot& snap) override { GenerateThreshold(snap); }
};

}  // namespace lv
