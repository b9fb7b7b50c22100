/*
 * Builds the shared export form. The constructor places "Save" and "Done" and wires them to their
 * handlers, and a subclass calls Form_Load once its own controls exist. "Save" runs the subclass's
 * save() inside a progress bracket, with the buttons and the dialog disabled until Disabled is
 * destroyed, whether save() returns or throws.
 */
#include "exchange/ExportDialog.h"

#include "core/FormHost.h"
#include "core/FormKeys.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/RunBracket.h"
#include "core/Theme.h"
#include "exchange/ConverterScript.h"

#include <QCloseEvent>
#include <vector>

namespace lv {

namespace {

// Disabled while "Save" runs, enabled again however it ends.
class Disabled {
public:
    explicit Disabled(std::initializer_list<QWidget*> widgets) : widgets_(widgets) {
        for (QWidget* w : widgets_) w->setEnabled(false);
        // Only the last widget is repainted at once, because save() runs without returning to the
        // event loop.
        widgets_.back()->repaint();
    }
    ~Disabled() {
        for (QWidget* w : widgets_) w->setEnabled(true);
    }

private:
    std::vector<QWidget*> widgets_;
};

}  // namespace

ExportDialog::ExportDialog(const QString& caption, int widthTwips, int heightTwips, int buttonsTop) {
    setAttribute(Qt::WA_DeleteOnClose);
    setupForm(*this, caption, widthTwips, heightTwips);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    // Both buttons are 1215 twips wide and sit 105 twips apart, with "Done" 105 twips from the
    // right edge.
    cmdSave->setGeometry(twipsRect(widthTwips - 2640, buttonsTop, 1215, 375));
    cmdCancel = new QPushButton(QStringLiteral("Done"), this);
    cmdCancel->setGeometry(twipsRect(widthTwips - 1320, buttonsTop, 1215, 375));
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void ExportDialog::Form_Load(std::initializer_list<QWidget*> themed) {
    setFocusOrder(*this);  // every control exists by now
    escapePresses(*this, *cmdCancel);
    host_.Quo_SendFormObject(this, 0);
    // Apply_Theme
    const ThemeColors t = readTheme();
    for (QWidget* w : themed) setColors(*w, t.textboxFill(), t.textboxText());
    setColors(*this, t.textboxFill(), t.textboxText());
}

void ExportDialog::cmdSave_Click() {
    Disabled off{cmdSave, cmdCancel, this};
    try {
        RunBracket progress(host_, kProgressOnly);
        save();
        // Reached only when save() returns; a throw skips it and leaves the bracket to its
        // destructor before the error is reported.
        progress.close();
    } catch (const std::exception& e) {
        reportError(host_, e);
    }
}

void ExportDialog::cmdCancel_Click() { formDone(*this); }

void ExportDialog::Draw_Pattern(QWidget& target) { lv::Draw_Pattern(target); }

void ExportDialog::closeEvent(QCloseEvent* e) {
    showMainPanel();
    releaseForm(*this);
    e->accept();
}

}  // namespace lv
