#pragma once
// The dialog frame of the filters, the animated effects and the alpha-mask tools: the shared dialog frame
// whose size test also compares the host's count with the lists' item counts, whose Fill_Frame_Combos offers an
// animation when there is no frame to list (fillOffers), and whose "Apply" in the filters' order
// (filterApply()) remembers the frame, tests the size, stops playback, makes the offer, disables "Apply", saves
// the undo, runs, enables "Apply", returns to the remembered frame and refreshes. A dialog adds its controls, calls placeControls() once they
// exist, then Form_Load(), and states its run; a dialog whose steps or offer differ says so in its
// description.
#include "dialog/DialogFrame.h"

namespace lv {

// "Current Frame" and "Multiple Frames", the range chosen by the second: the option array of the filters
// and of the alpha mask filter; the offer of "Apply" only for a range.
inline const QString kOptDirection = QStringLiteral("optDirection");
FrameDescription withRangeOptions(FrameDescription d);

class FrameDialog : public DialogFrame {
    Q_OBJECT
public:
    explicit FrameDialog(FrameDescription description);

    void Form_Load();  // the frame's loading, then Apply_Theme

    const FrameDescription& frame() const override { return d_; }

protected:
    bool choiceOutOfStep(int32_t count) const override;  // the lists' item counts are not the host's count
    void showAgain();  // the dialog shown again after a run, which brings it to the front

    FrameDescription d_;
};

}  // namespace lv
