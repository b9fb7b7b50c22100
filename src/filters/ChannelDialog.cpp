/*
 * Holds the parts that the channel filters' dialogs share. channelFrame and channelFilter fill in
 * the common description fields, and linkRow ties each slider to its text box in both directions.
 * A thumb move writes the slider's value into the box. Leaving the box runs Sync_Text_Slider,
 * which either takes the typed number into the slider or restores the box, rebuilds the preview in
 * both cases and reports a rejected text.
 */
#include "filters/ChannelDialog.h"

#include "core/VbText.h"

#include <QCloseEvent>

namespace lv {

bool syncTextSlider(QLineEdit& box, QSlider& slider) {
    // With a slider from 0 to 255, "12" moves the slider to 12, while "300" or "abc" is not taken
    // and the box gets the slider's value back.
    if (const std::optional<int32_t> v = typedNumberIn(box.text(), slider.minimum(), slider.maximum())) {
        slider.setValue(*v);
        return true;
    }
    box.setText(QString::number(slider.value()));
    return false;
}

FrameDescription channelFrame(FrameDescription d) {
    d.apply = channelApply();
    d.fillRereadsCount = true;
    d.done = DoneCalls::RefreshUnlockThenPointer;
    d.disableAllButtons = true;
    return d;
}

FilterDescription channelFilter(FilterDescription f) {
    f.previewSize = 200;
    f.hostUndo = HostUndo::None;
    f.useAlpha = false;
    f.pictureEnd = {EndCall::Refresh};
    f.range = RangeBy::Texts;
    f.applyRebuildsPreview = true;
    return f;
}

ChannelDialog::ChannelDialog(FrameDescription frame, FilterDescription filter)
    : FilterDialog(std::move(frame), std::move(filter)) {
    cmdUndo->setProperty("lvKeepColors", true);  // "Undo" keeps its design colour
}

bool ChannelDialog::sizeCheckApplies() const { return optionIndex() == 1; }  // "Multiple Frames"

void ChannelDialog::closeEvent(QCloseEvent* e) {
    guarded([this] { done(false); });
    e->accept();
}

void ChannelDialog::linkRow(Slider& slider, QLineEdit& box) {
    // The slider and the box are captured by reference, so both must live as long as the dialog's
    // connections.
    connect(&slider, &Slider::Scroll, &box, [&slider, &box] { box.setText(QString::number(slider.value())); });
    onFocusLeaving(box, [this, &slider, &box] { Sync_Text_Slider(box, slider); });
}

void ChannelDialog::Sync_Text_Slider(QLineEdit& box, QSlider& slider) {
    const bool taken = syncTextSlider(box, slider);
    // The preview is rebuilt even when the text was rejected and the box restored.
    Refresh_Preview();
    if (!taken)
        guarded([&] {
            host_.Quo_MessageBox(
                QStringLiteral("Type a number from %1 to %2.").arg(slider.minimum()).arg(slider.maximum()));
        });
}

}  // namespace lv
