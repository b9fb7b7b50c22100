#pragma once
// What a dialog may know of the host application beyond its calls: which window is the host's own, and
// whether a run holds the program's input back, with a way to wait for its end.
#include <QWindow>
#include <functional>

namespace lv {

// Whether w is the host application's window (it belongs to the host, though it runs in this process).
bool isHostWindow(const QWindow* w);
// Whether a run is holding the input back now.
bool runHoldsInput();
// f once the run that holds the input ends, or at once when none does.
void afterRun(std::function<void()> f);

}  // namespace lv
