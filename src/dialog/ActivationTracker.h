#pragma once
// A form's "activate": it comes when the focus moves to the form from another of the program's own
// windows (and once when the form is first shown), never when the user comes back from another
// application (the host's window is one) or when one of the program's boxes (message, question or
// input boxes, drop-down lists) closes. Qt activates a window in all those cases, so the moves are
// followed here.
#include <QObject>
#include <QPointer>
#include <QWindow>

namespace lv {

class ActivatableForm {
public:
    virtual ~ActivatableForm() = default;
    virtual void Form_Activate() = 0;
};

class ActivationTracker : public QObject {
    Q_OBJECT
public:
    static ActivationTracker& instance();  // follows the application's focus window from its first use

    // The application's focus window became w (null: the application lost the focus).
    void windowFocused(QWindow* w);

private:
    ActivationTracker();
    static bool isProgramWindow(const QWindow* w);  // a plain window of the program, not a box or popup
    QPointer<QWindow> last_;
    bool lastWasProgramWindow_ = true;  // before any window, the first one counts as a move
    bool waiting_ = false;              // for the end of a run, to follow the focus
};

}  // namespace lv
