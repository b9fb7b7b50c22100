#pragma once
// A dialog of the frame with a strength in percent: Slider1 (its range from the effect's block, steps 5 and
// 10), Label2 that shows the strength as " N% Strength", and "Use Alpha?" (chkUseAlpha), which chooses the
// alpha procedure of the effect instead of the plain one.
#include "dialog/OwnControls.h"
#include "filters/FrameDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace lv {

// The strength dialogs' own setting: the strength in percent, Slider1's position.
struct StrengthSettings {
    int32_t strength = 10;
};

// A procedure of an animated effect: it opens its own host connection and reads the dialog's range as it stood
// when "Apply" started, and the strength.
using EffectRun = void (*)(const RunSnapshot&, const StrengthSettings&);

class StrengthDialog;

struct StrengthEffect {
    EffectRun plain;
    EffectRun alpha;
    OwnControls<StrengthDialog, StrengthSettings> controls;  // Slider1, Label2 and chkUseAlpha
};

// The frame's description of such a dialog, given its window and places: its "Apply" writes the undo files
// before the range is tested, and makes the offer.
FrameDescription strengthDescription(FrameDescription d);

class StrengthDialog : public FrameDialog {
    Q_OBJECT
public:
    StrengthDialog(FrameDescription description, StrengthEffect effect);

    QSlider* Slider1;
    QLabel* Label2;
    QCheckBox* chkUseAlpha;

    // Label2 := " N% Strength". The slider's value change, which its thumb's moves make as well.
    void Slider1_Change();
    void Form_Load();  // Label2 set, then the frame's loading

    RunSnapshot snapshot() const override;  // the frame's and "Use Alpha?"

protected:
    void run(const RunSnapshot& snap) override;

private:
    StrengthEffect effect_;
};

}  // namespace lv
