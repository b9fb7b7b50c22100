/*
 * Places and ties together the host window and the effects panel. openingPlaces computes both
 * top-left corners from a screen's free area. The constructor routes the host window's closing to
 * the panel's Quit and lets the host decide whether the panel may end. show moves both windows
 * before showing them.
 */
#include "app/ProgramWindows.h"

#include "core/FormHost.h"
#include "quorvelle/Quorvelle.h"

#include <QScreen>
#include <algorithm>

namespace lv {

namespace {

// The gap in pixels between the area's edge and the host, and between the two windows.
constexpr int kGap = 8;

// x within [low, high - width], preferring low when the room is too small.
int keptWithin(int x, int width, int low, int high) { return std::max(low, std::min(x, high - width)); }

}  // namespace

// With a 1920 x 1080 area at 0, a host of 800 and a panel of 400: the host opens at (8, 8) and the
// panel at (816, 8). If the area is 1000 wide, the panel is pulled back to 600 and overlaps the
// host.
OpeningPlaces openingPlaces(const QRect& available, QSize hostFrame, QSize panelFrame) {
    const int right = available.x() + available.width(), bottom = available.y() + available.height();
    const QPoint host(keptWithin(available.x() + kGap, hostFrame.width(), available.x(), right),
                      keptWithin(available.y() + kGap, hostFrame.height(), available.y(), bottom));
    const QPoint panel(keptWithin(host.x() + hostFrame.width() + kGap, panelFrame.width(), available.x(), right),
                       keptWithin(host.y(), panelFrame.height(), available.y(), bottom));
    return {host, panel};
}

ProgramWindows::ProgramWindows(quorvelle::Quorvelle& host) : window_(host) {
    window_.closing = [this] { panel_.requestEnd(Mainfrm::Ending::Quit); };
    // The captured host must outlive these windows.
    panel_.mayEnd = [&host] { return host.mayEnd(); };
}

void ProgramWindows::show() {
    // Sizes grow by kFrameAllowance so the frames, not just the contents, are kept on screen.
    auto framed = [](const QWidget& w) { return w.size().grownBy(kFrameAllowance); };
    // Without a screen, both windows open wherever the system puts them.
    if (const QScreen* screen = window_.screen()) {
        const OpeningPlaces at = openingPlaces(screen->availableGeometry(), framed(window_), framed(panel_));
        window_.move(at.host);
        panel_.move(at.panel);
    }
    window_.show();
    panel_.show();
}

}  // namespace lv
