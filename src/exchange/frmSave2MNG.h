#pragma once
// "Export Animation to MNG (Animated PNG)": the whole animation as an MNG through the converter, one delay
// for every frame, in one converter call (the animated GIF's one-shot export with this dialog's texts).
#include "core/PictureBox.h"
#include "exchange/ExportDialog.h"

#include <QLabel>
#include <QLineEdit>

namespace lv {

class frmSave2MNG : public ExportDialog {
public:
    frmSave2MNG();

    int16_t DelayValue = 0;
    int16_t LoopCount = 0;

    QLabel* Label1;
    QLineEdit* txtDelay;
    QLabel* Label2;
    QLineEdit* txtLoops;
    PictureBox* TempPic;

protected:
    void save() override;

private:
    void Export_Mng();
};

}  // namespace lv
