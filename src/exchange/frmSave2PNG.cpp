/*
 * Builds the transparent PNG dialog: a wrapped note and three radio buttons for the source of
 * opacity. save passes the checked button's index straight to Export_Layer_Png as a Transparency
 * value, so the buttons' order has to match the enum: 0 alpha channel, 1 primary colour, 2 layer
 * opacity. With none checked the option stays None.
 */
#include "exchange/frmSave2PNG.h"

#include "core/FormLayout.h"
#include "exchange/Layer2PNG.h"

namespace lv {

frmSave2PNG::frmSave2PNG() : ExportDialog(QStringLiteral("Export to Transparent PNG"), 4320, 2460, 1920) {
    Label1 = new QLabel(
        QStringLiteral("This Plugin will export the currently selected  layer / frame and export it to a Transparent PNG"),
        this);
    Label1->setGeometry(twipsRect(120, 120, 4080, 495));
    Label1->setWordWrap(true);
    const char* texts[3] = {"Use Alpha Channel for Transparency", "Use Primary Color as Transparent Color",
                            "Use Layer Transparency Settings"};
    for (int i = 0; i < 3; ++i) {
        optTransparency[i] = new QRadioButton(QString::fromLatin1(texts[i]), this);
        optTransparency[i]->setGeometry(twipsRect(120, 780 + 360 * i, 4080, 255));
    }
    Form_Load({optTransparency[0], optTransparency[1], optTransparency[2], Label1});
}

void frmSave2PNG::save() {
    Transparency option = Transparency::None;
    for (int i = 0; i < 3; ++i)
        if (optTransparency[i]->isChecked()) option = static_cast<Transparency>(i);
    Export_Layer_Png(option);
}

}  // namespace lv
