/*
 * Answers a dialog's questions of the host through Qt's top-level widgets and the host's run hold.
 */
#include "host/HostWindows.h"

#include "quorvelle/HostUi.h"
#include "quorvelle/RunHold.h"

#include <QApplication>
#include <QWidget>

namespace lv {

bool isHostWindow(const QWindow* w) {
    // The widget owning w decides; none gives false.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == w) return dynamic_cast<const quorvelle::HostView*>(top) != nullptr;
    return false;
}

bool runHoldsInput() { return quorvelle::RunHold::holding(); }

void afterRun(std::function<void()> f) { quorvelle::RunHold::whenDone(std::move(f)); }

}  // namespace lv
