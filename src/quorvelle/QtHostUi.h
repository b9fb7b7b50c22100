#pragma once
// The host's boxes as Qt dialogs, each over the window it speaks for.
#include "quorvelle/HostUi.h"

#include <QPointer>
#include <memory>
#include <optional>

class QObject;

namespace quorvelle {

class QtHostUi : public HostUi {
public:
    QtHostUi();  // after the QApplication
    ~QtHostUi() override;

    void messageBox(const QString& text) override;
    int questionBox(const QString& text) override;
    bool askLoseWork(const QString& text, const QString& go) override;
    double valueBox(const QString& prompt, double min, double max) override;
    QString requestFileOpen(const QString& title, const QString& name, const QString& filter) override;
    QString requestFileSave(const QString& title, const QString& name, const QString& filter) override;

    // "gif(*.gif)|*.gif" becomes "gif (*.gif)"; several pairs become several Qt name filters.
    static QString qtFilter(const QString& filter);
    // The number a value box takes: the whole text one whole number from low to high, blanks around it aside.
    static std::optional<int> wholeNumberIn(const QString& text, int low, int high);
    static QString rangeText(int low, int high);  // what the box says of a text it refuses
    // The extension the save requester gives a name typed without one: the first filter's "*.ext", or none.
    static QString defaultSuffix(const QString& filter);

    // The window a box speaks for: the program's window whose action raised it, the one the user last clicked,
    // typed in or asked to close (for a box or requester, the window it opened over), while it is shown;
    // otherwise the active one; while none is (a box or requester has just closed and the window manager has
    // not yet handed the focus back), the program's window the user last worked in, or else the form last
    // registered with the host that is shown.
    QWidget* boxParent() const;

private:
    std::unique_ptr<QObject> watch_;    // follows the windows the user works in
    std::unique_ptr<QObject> actions_;  // follows the windows the user acts in
    QPointer<QWidget> workedIn_, actedIn_;
};

}  // namespace quorvelle
