#include "core/RunBracket.h"

#include <exception>

namespace lv {

RunBracket::RunBracket(HostObject& host, BracketStyle style) : host_(host), style_(style) {
    if (!style_.lock) return;
    host_.Quo_Lock();
    try {
        host_.Quo_ChangePointer(11);
    } catch (...) {
        closing(true);
        throw;
    }
}

RunBracket::~RunBracket() {
    if (!closed_) closing(true);
}

void RunBracket::close() {
    if (closed_) return;
    closing(false);
}

void RunBracket::closing(bool tolerant) {
    closed_ = true;
    // Every closing call is made even when one fails; the first failure is passed on afterwards.
    std::exception_ptr first;
    auto call = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    if (style_.refreshBeforeClose) call([&] { host_.Quo_Refresh(); });
    if (style_.statusZero) call([&] { host_.quo_status(0); });
    if (style_.progressZero) call([&] { host_.Quo_SetProgress(0); });
    if (style_.statusClose) call([&] { host_.quo_StatusClose(); });
    if (style_.lock) {
        call([&] { host_.Quo_RestorePointer(); });
        call([&] { host_.Quo_Unlock(); });
    }
    if (style_.refreshAtEnd) call([&] { host_.Quo_Refresh(); });
    if (first && !tolerant) std::rethrow_exception(first);
}

}  // namespace lv
