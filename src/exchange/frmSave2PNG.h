#pragma once
// "Export to Transparent PNG": the current layer as a PNG whose opacity comes from the alpha plane, from the
// primary colour or from the layer's opacity; with no option chosen the mask is the layer's own colours.
#include "exchange/ExportDialog.h"

#include <QLabel>
#include <QRadioButton>
#include <array>

namespace lv {

class frmSave2PNG : public ExportDialog {
public:
    frmSave2PNG();

    std::array<QRadioButton*, 3> optTransparency;
    QLabel* Label1;

protected:
    void save() override;
};

}  // namespace lv
