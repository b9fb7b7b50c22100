#pragma once
// What every handler does with an error that reaches it: show it with the host's message box. Never
// throws. (A run's bracket has given the host back by then: core/RunBracket.h.)
#include <exception>

namespace lv {

class HostObject;

void reportError(HostObject& host, const std::exception& e) noexcept;

}  // namespace lv
