#include "dialog/ActivationTracker.h"

#include "host/HostWindows.h"

#include <QApplication>
#include <QWidget>

namespace lv {

ActivationTracker& ActivationTracker::instance() {
    static ActivationTracker* tracker = new ActivationTracker();
    return *tracker;
}

ActivationTracker::ActivationTracker() : QObject(qApp) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationTracker::windowFocused);
}

bool ActivationTracker::isProgramWindow(const QWindow* w) {
    if (!w || w->modality() != Qt::NonModal) return false;
    const Qt::WindowType type = w->type();
    return type == Qt::Window || type == Qt::Dialog;
}

void ActivationTracker::windowFocused(QWindow* w) {
    // A window activated while a run paints reaches its form once the run is over, as the queued activation
    // would if nothing ran during the run.
    if (runHoldsInput()) {
        if (!waiting_) {
            waiting_ = true;
            afterRun([this] {
                waiting_ = false;
                windowFocused(QGuiApplication::focusWindow());
            });
        }
        return;
    }
    // Lost to another application, or back from it. The host's window belongs to the host application,
    // not to this program, even though it runs in the same process.
    if (!w || w == last_ || isHostWindow(w)) return;
    const bool fromProgramWindow = lastWasProgramWindow_;
    last_ = w;
    lastWasProgramWindow_ = isProgramWindow(w);
    if (!fromProgramWindow || !lastWasProgramWindow_) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != w) continue;
        if (auto* form = dynamic_cast<ActivatableForm*>(top)) form->Form_Activate();
        return;
    }
}

}  // namespace lv
