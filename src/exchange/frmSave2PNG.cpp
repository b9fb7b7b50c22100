#include "exchange/frmSave2PNG.h"

#include "core/FormHost.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/Theme.h"
#include "exchange/ConverterScript.h"
#include "exchange/Exports.h"
#include "exchange/Layer2PNG.h"

#include <QCloseEvent>

namespace lv {

frmSave2PNG::frmSave2PNG() {
    setAttribute(Qt::WA_DeleteOnClose);
    setupForm(*this, QStringLiteral("Export to Transparent PNG"), 4320, 2460);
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
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setGeometry(twipsRect(1680, 1920, 1215, 375));
    cmdCancel = new QPushButton(QStringLiteral("Done"), this);
    cmdCancel->setGeometry(twipsRect(3000, 1920, 1215, 375));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Form_Load
    host_.Quo_SendFormObject(this, 0);
    Apply_Theme();
}

void frmSave2PNG::Apply_Theme() {
    themeExportDialog(*this, {optTransparency[0], optTransparency[1], optTransparency[2], Label1});
}

void frmSave2PNG::Draw_Pattern(QWidget& target) { lv::Draw_Pattern(target); }

void frmSave2PNG::cmdSave_Click() {
    SaveBracket off{cmdSave, cmdCancel, this};
    try {
        RunBracket progress(host_, kProgressOnly);
        Transparency option = Transparency::None;
        for (int i = 0; i < 3; ++i)
            if (optTransparency[i]->isChecked()) option = static_cast<Transparency>(i);
        Export_Layer_Png(option);
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
}

void frmSave2PNG::cmdCancel_Click() { formDone(*this); }

void frmSave2PNG::closeEvent(QCloseEvent* e) {
    showMainPanel();
    releaseForm(*this);
    e->accept();
}

}  // namespace lv
