#pragma once
// The program's two windows: the stand-in host's window and, beside it, the effects panel. The host stands
// for the application the effects belong to, so closing its window ends the program as the panel's Quit
// does, its question included; the panel is never left alone with no host. Since ending the program ends the
// host too, every way of ending it first lets the host ask whether to lose work it has not exported.
#include "panel/Mainfrm.h"
#include "quorvelle/HostWindow.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace lv {

// Where the two windows open on a screen's free area, given their sizes with the window manager's frames: the
// host's at the top left, the panel at its right with the tops level, so that neither covers the other's
// title bar; each is kept on the screen when the screen is too small for both side by side.
struct OpeningPlaces {
    QPoint host, panel;  // the frames' top left corners
};
OpeningPlaces openingPlaces(const QRect& available, QSize hostFrame, QSize panelFrame);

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
