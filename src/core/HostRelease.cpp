#include "core/HostRelease.h"

#include "host/HostObject.h"

namespace lv {

void releaseHost(HostObject& host) noexcept {
    try { host.Quo_SetProgress(0); } catch (...) {}
    try { host.Quo_RestorePointer(); } catch (...) {}
    try { host.Quo_Unlock(); } catch (...) {}
}

void reportError(HostObject& host, const std::exception& e) noexcept {
    try { host.Quo_MessageBox(QString::fromUtf8(e.what())); } catch (...) {}
}

}  // namespace lv
