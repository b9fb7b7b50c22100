#pragma once
// "Export Animation to Animated Gif": the whole animation as an animated GIF through the converter. With
// one delay for every frame and no transparent colour, one converter call takes all the frame bitmaps;
// otherwise each frame becomes a GIF of its own, added to the output one at a time with its own delay.
#include "core/PictureBox.h"
#include "dialog/ActivationTracker.h"
#include "exchange/ExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace lv {

class frmSave2AnimGif : public ExportDialog, public ActivatableForm {
public:
    frmSave2AnimGif();

    void Fill_Frame_List();
    void Form_Activate() override;
    void chkGlobalDelay_Click();
    void cmdSetDelay_Click();

    // The entry of frame i in cboFrameList: "Frame: 3 (Delay = 12)".
    static QString frameEntry(int32_t i, int32_t delay);

    int16_t DelayValue = 0;
    int16_t LoopCount = 0;
    std::vector<int32_t> FrameDelays;  // hundredths of a second, one per frame

    QLabel* Label3;
    QCheckBox* chkGlobalDelay;
    QLineEdit* txtDelay;
    QLabel* Label2;
    QLineEdit* txtLoops;
    QCheckBox* chkGifTransparent;
    QLabel* Label1;
    QComboBox* cboFrameList;
    QPushButton* cmdSetDelay;
    QFrame* Shape1;
    QFrame* Shape2;
    PictureBox* TempPic;

protected:
    void save() override;

private:
    void Export_Gif_Per_Frame();
    void Export_Gif_Adjoin();
};

}  // namespace lv
