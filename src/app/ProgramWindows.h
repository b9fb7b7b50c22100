#pragma once
// The program's two windows: the stand-in host's window and, beside it, the effects panel. The host stands
// for the application the effects belong to, so closing its window ends the program as the panel's Quit
// does, its question included; the panel is never left alone with no host.
#include "panel/Mainfrm.h"
#include "quorvelle/HostWindow.h"

namespace lv {

class ProgramWindows {
public:
    explicit ProgramWindows(quorvelle::Quorvelle& host);

    quorvelle::HostWindow& hostWindow() { return window_; }
    Mainfrm& panel() { return panel_; }
    void show();  // the host window, then the panel at its right

private:
    quorvelle::HostWindow window_;
    Mainfrm panel_;
};

}  // namespace lv
