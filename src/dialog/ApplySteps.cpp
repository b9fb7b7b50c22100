// "Apply" as the description's steps: the checks that may end it, then the run proper inside the steps that
// save, disable and enable around it, in the dialog's own order. A run that fails, at its start or part-way,
// still takes the steps that close it, and ends back on the frame the user stood on, refreshed, before its
// error is shown: the frames it finished stay as it left them.
#include "core/HostRelease.h"
#include "core/InputBlock.h"
#include "core/UndoStore.h"
#include "dialog/DialogFrame.h"
#include "dialog/Reenable.h"

#include <exception>
#include <optional>

namespace lv {

namespace {

// The steps that begin the run proper; the checks before them end "Apply" without a run.
bool startsRun(ApplyStep step) {
    switch (step) {
        case ApplyStep::SaveUndo:
        case ApplyStep::SaveUndoThenReturn:
        case ApplyStep::Disable:
        case ApplyStep::DisableRun:
        case ApplyStep::Run:
            return true;
        default:
            return false;
    }
}

// The steps after the run that a failed run takes too: the controls and the host given back.
bool closesRun(ApplyStep step) {
    switch (step) {
        case ApplyStep::Enable:
        case ApplyStep::EnableRun:
        case ApplyStep::Unlock:
            return true;
        default:
            return false;
    }
}

// What the failed run's own error is shown over: a later failure on its way out is not.
template <class F>
void quietly(F&& f) noexcept {
    try {
        f();
    } catch (...) {
    }
}

}  // namespace

void DialogFrame::apply() {
    const FrameDescription& d = frame();
    const RunSnapshot snap = snapshot();
    std::optional<int32_t> remembered;
    std::optional<InputBlock> running;
    Reenable disabled;
    Reenable runOnly;
    std::exception_ptr failed;  // the run's error, thrown once the run is closed
    auto disable = [&](Reenable& r) {
        r.add(cmd_Run);
        if (d.disableAllButtons) {
            r.add(cmdUndo);
            r.add(cmdCancel);
        }
    };
    // One step; false ends "Apply" there.
    auto take = [&](ApplyStep step) {
        switch (step) {
            case ApplyStep::Remember:
                remembered = host_.Quo_GetCurrentFrame();
                break;
            case ApplyStep::SizeCheck: {
                if (!sizeCheckApplies()) break;
                const int32_t count = host_.Quo_GetTotalFrames();
                const bool changed = count != cached_ || choiceOutOfStep(count);
                cached_ = count;
                if (changed) {
                    host_.Quo_MessageBox(sizeChangedMessage());
                    refillAfterSizeChange();
                    return false;
                }
                break;
            }
            case ApplyStep::ReadCount:
                cached_ = host_.Quo_GetTotalFrames();
                break;
            case ApplyStep::StopAnimation:
                host_.Quo_StopAnimation();
                break;
            case ApplyStep::Offer:
                if (cached_ == 0 && (d.offerOption < 0 || optionIndex() == d.offerOption)) {
                    Offer_New_Animation();
                    return false;
                }
                break;
            case ApplyStep::SpanCheck:
                if (spanApplies()) {
                    const SpanRule rule = spanRule();
                    const int32_t span = cboFrameEnd->currentIndex() - cboFrameStart->currentIndex();
                    if (span < rule.least) {
                        host_.Quo_MessageBox(rule.message);
                        return false;
                    }
                }
                break;
            // An undo asked for and not saved (the user has been told why) ends the run before it changes
            // anything.
            case ApplyStep::SaveUndo:
                if (undoWanted() && !SaveAnimUndo()) return false;
                break;
            case ApplyStep::SaveUndoThenReturn:
                if (undoWanted()) {
                    if (!SaveAnimUndo()) return false;
                    host_.Quo_GotoFrame(remembered.value_or(0));
                }
                break;
            case ApplyStep::Disable:
                disabled.add(this);
                disable(disabled);
                break;
            case ApplyStep::DisableRun:
                disable(runOnly);
                break;
            case ApplyStep::Run:
                run(snap);
                break;
            case ApplyStep::Enable:
                disabled.release();
                break;
            case ApplyStep::EnableRun:
                runOnly.release();
                break;
            case ApplyStep::Unlock:
                host_.Quo_Unlock();
                break;
            case ApplyStep::ReturnAndRefresh:
                host_.Quo_GotoFrame(remembered.value_or(0));
                host_.Quo_Refresh();
                break;
            case ApplyStep::RefreshOnly:
                host_.Quo_Refresh();
                break;
            default:
                return ownStep(step);
        }
        return true;
    };
    for (const ApplyStep step : d.apply) {
        // The run starts with the first step past the checks (the undo save is part of it). A dialog that remembers
        // no frame leaves its finished run on a frame of the run's choosing; a failed one goes back all the same.
        if (!running && startsRun(step)) {
            running.emplace();
            if (!remembered) remembered = host_.Quo_GetCurrentFrame();
        }
        if (failed) {
            if (closesRun(step)) quietly([&] { take(step); });
            continue;
        }
        try {
            if (!take(step)) return;
        } catch (...) {
            if (!running) throw;  // a check: nothing has changed
            failed = std::current_exception();
            // The bar a run left behind goes with it; the run's own error is the one shown.
            quietly([&] { host_.Quo_SetProgress(0); });
        }
    }
    if (!failed) return;
    backOnFrame(host_, *remembered);
    std::rethrow_exception(failed);
}

}  // namespace lv
