// "Apply" as the description's steps: the checks that may end it, then the run proper inside the steps that
// save, disable and enable around it, in the dialog's own order.
#include "core/InputBlock.h"
#include "core/UndoStore.h"
#include "dialog/DialogFrame.h"
#include "dialog/Reenable.h"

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

}  // namespace

void DialogFrame::apply() {
    const FrameDescription& d = frame();
    const RunSnapshot snap = snapshot();
    int32_t remembered = 0;
    std::optional<InputBlock> running;
    Reenable disabled;
    Reenable runOnly;
    auto disable = [&](Reenable& r) {
        r.add(cmd_Run);
        if (d.disableAllButtons) {
            r.add(cmdUndo);
            r.add(cmdCancel);
        }
    };
    for (const ApplyStep step : d.apply) {
        // The run starts with the first step past the checks (the undo save is part of it).
        if (!running && startsRun(step)) running.emplace();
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
                    return;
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
                    return;
                }
                break;
            case ApplyStep::SpanCheck:
                if (spanApplies()) {
                    const SpanRule rule = spanRule();
                    const int32_t span = cboFrameEnd->currentIndex() - cboFrameStart->currentIndex();
                    if (span < rule.least) {
                        host_.Quo_MessageBox(rule.message);
                        return;
                    }
                }
                break;
            // An undo asked for and not saved (the user has been told why) ends the run before it changes
            // anything.
            case ApplyStep::SaveUndo:
                if (undoWanted() && !SaveAnimUndo()) return;
                break;
            case ApplyStep::SaveUndoThenReturn:
                if (undoWanted()) {
                    if (!SaveAnimUndo()) return;
                    host_.Quo_GotoFrame(remembered);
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
                try {
                    run(snap);
                } catch (...) {
                    // The bar a run left behind goes with it; the run's own error is the one shown.
                    try {
                        host_.Quo_SetProgress(0);
                    } catch (...) {
                    }
                    throw;
                }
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
                host_.Quo_GotoFrame(remembered);
                host_.Quo_Refresh();
                break;
            case ApplyStep::RefreshOnly:
                host_.Quo_Refresh();
                break;
            default:
                if (!ownStep(step)) return;
                break;
        }
    }
}

}  // namespace lv
