#pragma once
// The host's boxes as Qt dialogs, parented to the program's active window.
#include "quorvelle/HostUi.h"

namespace quorvelle {

class QtHostUi : public HostUi {
public:
    void messageBox(const QString& text) override;
    int questionBox(const QString& text) override;
    double valueBox(const QString& prompt, double min, double max) override;
    QString requestFileOpen(const QString& title, const QString& name, const QString& filter) override;
    QString requestFileSave(const QString& title, const QString& name, const QString& filter) override;

    // "gif(*.gif)|*.gif" becomes "gif (*.gif)"; several pairs become several Qt name filters.
    static QString qtFilter(const QString& filter);
};

}  // namespace quorvelle
