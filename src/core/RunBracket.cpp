/*
 * Ends a run exactly once through closing(): close() for a finished run, release() for one
 * refused, the destructor for one that failed; any later call does nothing because closed_ is
 * already set.
 */
#include "core/RunBracket.h"

#include <exception>

namespace lv {

RunBracket::RunBracket(HostObject& host, BracketStyle style) : host_(host), style_(style) {
    if (!style_.lock) return;
    host_.Quo_Lock();
    try {
        host_.Quo_ChangePointer(11);
    } catch (...) {
        // The destructor of a half-built object never runs, so the lock taken above is given back
        // here before the failure goes on.
        closing(Ending::Failed);
        throw;
    }
}

RunBracket::~RunBracket() {
    if (!closed_) closing(Ending::Failed);
}

void RunBracket::close() {
    if (!closed_) closing(Ending::Closed);
}

void RunBracket::release() {
    if (!closed_) closing(Ending::Refused);
}

void RunBracket::closing(Ending how) {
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
    if (how != Ending::Refused) {
        if (style_.refreshBeforeClose) call([&] { host_.Quo_Refresh(); });
        if (style_.statusZero) call([&] { host_.quo_status(0); });
        if (style_.progressZero) call([&] { host_.Quo_SetProgress(0); });
        if (style_.statusClose || how == Ending::Failed) call([&] { host_.quo_StatusClose(); });
    }
    if (style_.lock) {
        call([&] { host_.Quo_RestorePointer(); });
        call([&] { host_.Quo_Unlock(); });
    }
    if (how != Ending::Refused && style_.refreshAtEnd) call([&] { host_.Quo_Refresh(); });
    // A failed ending, reached from the destructor or the constructor, swallows every failure so
    // that nothing throws there.
    if (first && how != Ending::Failed) std::rethrow_exception(first);
}

}  // namespace lv
