#pragma once
// The dialog of the two filters that keep their procedures in the form, channel threshold and grey-out: the
// filter pattern's controls without "Use Alpha?", and rows of a slider beside the text box that shows and
// accepts its value. "Apply" disables its three buttons, saves the undo files when asked, refreshes the host,
// filters the current picture or the range (the offer in its place while there is no animation) and rebuilds
// the preview; "Undo" rebuilds it too. A range runs only over lists that still match the host: a count other
// than their item counts gives the size message and refilled lists. "Done", and closing the window, refresh
// and unlock the host, show the panel and release the dialog. Activation refills nothing.
#include "dialog/ControlEvents.h"
#include "filters/FilterDialog.h"

#include <QLineEdit>

namespace lv {

// The text-box step's test: a number that, rounded half to even, lies within the slider's range becomes the
// slider's value and the text stays as typed; anything else (no number, or one outside the range) gives the
// box the slider's value in decimal. True when the number was taken.
bool syncTextSlider(QLineEdit& box, QSlider& slider);

// The frame's description of such a dialog, given its window and places.
FrameDescription channelFrame(FrameDescription d);
// What the two filters' descriptions share, completing the filter's own: a 201 x 201 preview, no host undo and
// no alpha, the range from the lists' texts, the run's end on the frame current before it, "Apply" ending on
// the preview rebuilt.
FilterDescription channelFilter(FilterDescription f);

class ChannelDialog : public FilterDialog {
    Q_OBJECT
public:
    ChannelDialog(FrameDescription frame, FilterDescription filter);

    void Form_Activate() override {}

    // The text-box step, then the preview rebuilt, the number taken or not; a text not taken is told of, with
    // the range the slider takes.
    void Sync_Text_Slider(QLineEdit& box, QSlider& slider);

protected:
    // A row of a slider and the text box beside it: a move of the thumb writes its value into the box, and
    // leaving the box is Sync_Text_Slider.
    void linkRow(Slider& slider, QLineEdit& box);

    void afterUndo() override { Refresh_Preview(); }
    bool sizeCheckApplies() const override;   // only while "Multiple Frames" is chosen
    void closeEvent(QCloseEvent* e) override;  // closing the window makes "Done"'s host calls too
};

}  // namespace lv
