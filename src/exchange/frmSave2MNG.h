#pragma once
// "Export Animation to MNG (Animated PNG)": the whole animation as an MNG through the converter, one delay
// for every frame, in one converter call (the animated GIF's one-shot export with this dialog's texts).
#include "core/PictureBox.h"
#include "host/HostObject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace lv {

class frmSave2MNG : public QWidget {
public:
    frmSave2MNG();

    void cmdSave_Click();
    void cmdCancel_Click();
    void Draw_Pattern(QWidget& target);

    int16_t DelayValue = 0;
    int16_t LoopCount = 0;

    QLabel* Label1;
    QLineEdit* txtDelay;
    QLabel* Label2;
    QLineEdit* txtLoops;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    PictureBox* TempPic;

protected:
    void closeEvent(QCloseEvent* e) override;  // Form_Unload

private:
    void Apply_Theme();
    void Export_Mng();

    HostObject host_;
};

}  // namespace lv
