/*
 * Each function catches every exception, so none leaves it; a failing message box or frame change
 * is dropped silently, and guarded hands standard exceptions to reportError and drops the others
 * unseen.
 */
#include "core/HostRelease.h"

#include "host/HostObject.h"
#include "quorvelle/FailureText.h"

namespace lv {

void reportError(HostObject& host, const std::exception& e) noexcept {
    try { host.Quo_MessageBox(quorvelle::failureText(e)); } catch (...) {}
}

void guarded(HostObject& host, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(host, e);
    } catch (...) {
    }
}

void backOnFrame(HostObject& host, int32_t frame) noexcept {
    try {
        host.Quo_GotoFrame(frame);
        host.Quo_Refresh();
    } catch (...) {
    }
}

}  // namespace lv
