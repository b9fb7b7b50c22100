#pragma once
// What the three export dialogs share: "Save" and "Done" at the foot of the form, a host object kept for the
// dialog's life, the theme in the text-box colours (the buttons keep their own), "Done" and the window's
// closing handing the panel back, and "Save" run with its buttons and the dialog disabled, the host's
// progress display cleared and any error shown, however it ends.
#include "host/HostObject.h"

#include <QPushButton>
#include <QWidget>
#include <initializer_list>

namespace lv {

class ExportDialog : public QWidget {
public:
    void cmdSave_Click();
    void cmdCancel_Click();
    void Draw_Pattern(QWidget& target);

    QPushButton* cmdSave;
    QPushButton* cmdCancel;

protected:
    // The form and its two buttons, whose top edge is buttonsTop.
    ExportDialog(const QString& caption, int widthTwips, int heightTwips, int buttonsTop);
    // Registers the dialog with the host and colours the form and the given controls.
    void Form_Load(std::initializer_list<QWidget*> themed);
    // What "Save" runs once its bracket is in place.
    virtual void save() = 0;
    void closeEvent(QCloseEvent* e) override;  // Form_Unload

    HostObject host_;
};

}  // namespace lv
