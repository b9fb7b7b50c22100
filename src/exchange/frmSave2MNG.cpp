/*
 * Builds the MNG dialog's delay and loop boxes. save checks their values the same way as the
 * animated GIF dialog and, when they pass, runs the shared one-shot export with the MNG file's
 * title, filter, extension and description, so every frame gets the one delay.
 */
#include "exchange/frmSave2MNG.h"

#include "core/FormLayout.h"
#include "exchange/Exports.h"

namespace lv {

frmSave2MNG::frmSave2MNG() : ExportDialog(QStringLiteral("Export Animation to MNG (Animated PNG)"), 4320, 1620, 1020) {
    Label1 = new QLabel(QStringLiteral("Delay (1/100th of a second)"), this);
    Label1->setGeometry(twipsRect(120, 150, 3135, 255));
    txtDelay = new QLineEdit(QStringLiteral("0"), this);
    txtDelay->setGeometry(twipsRect(3420, 120, 735, 315));
    Label2 = new QLabel(QStringLiteral("Loops (Enter 0 for infinite looping)"), this);
    Label2->setGeometry(twipsRect(120, 540, 3135, 255));
    txtLoops = new QLineEdit(QStringLiteral("0"), this);
    txtLoops->setGeometry(twipsRect(3420, 510, 735, 315));
    TempPic = new PictureBox(this, 0);
    TempPic->hide();
    Form_Load({txtDelay, txtLoops, Label1, Label2});
}

void frmSave2MNG::save() {
    const auto values = framesDelayAndLoops(host_, *txtDelay, *txtLoops);
    // Values that are not accepted end save with nothing exported.
    if (!values) return;
    DelayValue = values->delay;
    LoopCount = values->loops;
    Export_Mng();
}

void frmSave2MNG::Export_Mng() {
    exportOneShot(DelayValue, LoopCount, *TempPic,
                  {QStringLiteral("Save as MNG"), QStringLiteral("mng(*.mng)|*.mng"), QStringLiteral("mng"),
                   QStringLiteral("an MNG file")});
}

}  // namespace lv
