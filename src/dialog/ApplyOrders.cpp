/*
 * Builds the named Apply orders as plain step lists; the kindless order is the transition order
 * reshaped with the replaced and moved edits, and the filter order splices the caller's checks
 * into a fixed frame.
 */
#include "dialog/ApplyOrders.h"

namespace lv {

using enum ApplyStep;

std::vector<ApplyStep> transitionApply(TransitionOrder order) {
    // With the default order the empty lists are tested first, then the range; rangeFirst swaps
    // the two.
    const ApplyStep first = order.rangeFirst ? SpanCheck : EmptyCheck;
    const ApplyStep second = order.rangeFirst ? EmptyCheck : SpanCheck;
    return {Remember, SizeCheck, StopAnimation, order.offerRenewsSourceMode ? OfferThenUpdate : Offer,
            first,    second,    StoredBoundsCheck, SaveUndo, Disable, Run, Enable, ReturnAndRefresh};
}

std::vector<ApplyStep> kindlessApply(TransitionOrder order) {
    // Disable is moved ahead of SaveUndo, so the undo is saved inside the disabled window, and
    // Unlock follows Enable.
    return replaced(moved(transitionApply(order), Disable, SaveUndo), Enable, {Enable, Unlock});
}

std::vector<ApplyStep> filterApply(const std::vector<ApplyStep>& checks) {
    std::vector<ApplyStep> steps{Remember, SizeCheck, StopAnimation, Offer};
    // The caller's checks go between the offer and the disabling, in the order given.
    steps.insert(steps.end(), checks.begin(), checks.end());
    steps.insert(steps.end(), {DisableRun, SaveUndo, Run, EnableRun, ReturnAndRefresh});
    return steps;
}

std::vector<ApplyStep> channelApply() { return {SizeCheck, DisableRun, SaveUndo, Run, EnableRun}; }

std::vector<ApplyStep> frameToolApply() {
    return {Remember, ReadCount, StopAnimation, Offer, OwnChecks, SaveUndo, Run, ReturnAndRefresh};
}

std::vector<ApplyStep> storedToolApply() { return {SizeCheck, OwnChecks, SaveUndo, Run}; }

}  // namespace lv
