#pragma once
// "Export to Transparent PNG": the current layer as a PNG whose opacity comes from the alpha plane, from the
// primary colour or from the layer's opacity; with no option chosen the mask is the layer's own colours.
#include "host/HostObject.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace lv {

class frmSave2PNG : public QWidget {
public:
    frmSave2PNG();

    void cmdSave_Click();
    void cmdCancel_Click();
    void Draw_Pattern(QWidget& target);

    std::array<QRadioButton*, 3> optTransparency;
    QLabel* Label1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    void closeEvent(QCloseEvent* e) override;  // Form_Unload

private:
    void Apply_Theme();

    HostObject host_;
};

}  // namespace lv
