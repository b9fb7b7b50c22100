#include "app/ProgramWindows.h"

namespace lv {

ProgramWindows::ProgramWindows(quorvelle::Quorvelle& host) : window_(host) {
    window_.closing = [this] { panel_.menuQuit_Click(); };
}

void ProgramWindows::show() {
    window_.show();
    panel_.move(window_.frameGeometry().topRight() + QPoint(8, 0));
    panel_.show();
}

}  // namespace lv
