#pragma once
// What every run that locks the host does when it fails half-way: give the host back (progress cleared,
// pointer restored, unlocked) and show the error with the host's message box. Neither ever throws.
#include <exception>

namespace lv {

class HostObject;

void releaseHost(HostObject& host) noexcept;
void reportError(HostObject& host, const std::exception& e) noexcept;

}  // namespace lv
