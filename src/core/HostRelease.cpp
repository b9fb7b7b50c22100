#include "core/HostRelease.h"

#include "host/HostObject.h"

namespace lv {

void reportError(HostObject& host, const std::exception& e) noexcept {
    try { host.Quo_MessageBox(QString::fromUtf8(e.what())); } catch (...) {}
}

}  // namespace lv
