#pragma once
// The host's boxes as Qt dialogs, parented to the program's active window.
#include "quorvelle/HostUi.h"

#include <optional>

namespace quorvelle {

class QtHostUi : public HostUi {
public:
    void messageBox(const QString& text) override;
    int questionBox(const QString& text) override;
    bool askQuit(const QString& text) override;
    double valueBox(const QString& prompt, double min, double max) override;
    QString requestFileOpen(const QString& title, const QString& name, const QString& filter) override;
    QString requestFileSave(const QString& title, const QString& name, const QString& filter) override;

    // "gif(*.gif)|*.gif" becomes "gif (*.gif)"; several pairs become several Qt name filters.
    static QString qtFilter(const QString& filter);
    // The number a value box takes: the whole text one whole number from low to high, blanks around it aside.
    static std::optional<int> wholeNumberIn(const QString& text, int low, int high);
    static QString rangeText(int low, int high);  // what the box says of a text it refuses
};

}  // namespace quorvelle
