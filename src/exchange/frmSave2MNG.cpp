#include "exchange/frmSave2MNG.h"

#include "core/FormHost.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/Theme.h"
#include "exchange/ConverterScript.h"
#include "exchange/Exports.h"

#include <QCloseEvent>

namespace lv {

frmSave2MNG::frmSave2MNG() {
    setAttribute(Qt::WA_DeleteOnClose);
    setupForm(*this, QStringLiteral("Export Animation to MNG (Animated PNG)"), 4320, 1620);
    Label1 = new QLabel(QStringLiteral("Delay (1/100th of a second)"), this);
    Label1->setGeometry(twipsRect(120, 150, 3135, 255));
    txtDelay = new QLineEdit(QStringLiteral("0"), this);
    txtDelay->setGeometry(twipsRect(3420, 120, 735, 315));
    Label2 = new QLabel(QStringLiteral("Loops (Enter 0 for infinite looping)"), this);
    Label2->setGeometry(twipsRect(120, 540, 3135, 255));
    txtLoops = new QLineEdit(QStringLiteral("0"), this);
    txtLoops->setGeometry(twipsRect(3420, 510, 735, 315));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setGeometry(twipsRect(1680, 1020, 1215, 375));
    cmdCancel = new QPushButton(QStringLiteral("Done"), this);
    cmdCancel->setGeometry(twipsRect(3000, 1020, 1215, 375));
    TempPic = new PictureBox(this, 0);
    TempPic->hide();
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Form_Load
    host_.Quo_SendFormObject(this, 0);
    Apply_Theme();
}

void frmSave2MNG::Apply_Theme() { themeExportDialog(*this, {txtDelay, txtLoops, Label1, Label2}); }

void frmSave2MNG::Draw_Pattern(QWidget& target) { lv::Draw_Pattern(target); }

void frmSave2MNG::cmdSave_Click() {
    SaveBracket off{cmdSave, cmdCancel, this};
    try {
        RunBracket progress(host_, kProgressOnly);
        const auto values = framesDelayAndLoops(host_, *txtDelay, *txtLoops);
        if (!values) return;
        DelayValue = values->delay;
        LoopCount = values->loops;
        Export_Mng();
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
}

void frmSave2MNG::Export_Mng() {
    exportOneShot(DelayValue, LoopCount, *TempPic, QStringLiteral("Save as MNG"), QStringLiteral("mng(*.mng)|*.mng"),
                  QStringLiteral("mng"));
}

void frmSave2MNG::cmdCancel_Click() { formDone(*this); }

void frmSave2MNG::closeEvent(QCloseEvent* e) {
    showMainPanel();
    releaseForm(*this);
    e->accept();
}

}  // namespace lv
