#pragma once
// A filter dialog: the frame with the filter pattern's controls ("Current Frame" or "Multiple Frames",
// "Use Alpha?", the hidden PreviewBox and the ImageBox that shows the preview stretched) and the Preview
// flag. "Apply" runs Filter_Current_Frame with Preview false, or Filter_Frame_Range, as the filter's
// description says; loading draws the first preview. A filter with settings calls Refresh_Preview from
// each handler that changes one, and gives its description with them (withSettings).
#include "core/PictureBox.h"
#include "filters/FilterPattern.h"
#include "filters/FrameDialog.h"

#include <QCheckBox>
#include <QLabel>

namespace lv {

// The filter's preview and its choices: ImageBox, a square of side size below the description at the left, and
// beside it "Current Frame", "Multiple Frames" and, where the filter blends, "Use Alpha?", one under the other,
// focus from firstTab on.
struct PreviewPlace {
    int size, left, width, firstTab;
    bool useAlpha = true;
};
std::vector<ControlPlace> previewPlaces(const PreviewPlace& p);

class FilterDialog : public FrameDialog {
    Q_OBJECT
public:
    // The frame's description gains the range options and, where the filter blends, "Use Alpha?".
    FilterDialog(FrameDescription frame, FilterDescription filter);

    QCheckBox* chkUseAlpha = nullptr;
    PictureBox* PreviewBox;
    QLabel* ImageBox;

    // True: Filter_Current_Frame draws the preview; false: it filters the host's current picture.
    bool Preview = true;

    void Form_Load();  // the frame's loading, then the first preview
    void Filter_Current_Frame();
    void Filter_Frame_Range();
    // Preview := true; the preview drawn anew from the host's current picture (left blank where its memory cannot
    // be had, without a word).
    void Refresh_Preview();

    RunSnapshot snapshot() const override;  // the frame's, and "Use Alpha?" where the filter has it

protected:
    // The filter as the dialog's own settings stand: its kernels read them. A filter without settings of its own
    // is the description the dialog was made with.
    virtual FilterDescription withSettings() const { return filter_; }
    void run(const RunSnapshot& snap) override;
    virtual void rebuildPreview();  // after a run that rebuilds it: Preview := true, the preview drawn anew

private:
    void drawPreview();
    void filterCurrentFrame(const RunSnapshot& settings);
    void runThenRebuildPreview(const RunSnapshot& snap);

    FilterDescription filter_;
};

}  // namespace lv
