#pragma once
// What every handler does with an error that reaches it: show it with the host's message box, memory that could
// not be had in the sentence both windows use (quorvelle/FailureText.h). Never throws. (A run's bracket has given
// the host back by then: core/RunBracket.h.)
#include <cstdint>
#include <exception>
#include <functional>

namespace lv {

class HostObject;

void reportError(HostObject& host, const std::exception& e) noexcept;
// Runs a handler of a Qt event: an error that leaves it is reported, since no exception may leave Qt's event
// handling.
void guarded(HostObject& host, const std::function<void()>& handler) noexcept;
// A command that fails after it went to other frames goes back to the one the user stood on, refreshed, before its
// error is told; a failure of the return itself is not told over that error.
void backOnFrame(HostObject& host, int32_t frame) noexcept;

}  // namespace lv
