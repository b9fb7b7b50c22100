/*
 * Builds the "Apply" step lists of the transition dialogs; the two checks' order and which offer
 * step runs come from the family's order.
 */
#include "dialog/DialogDescription.h"

namespace lv {

using enum ApplyStep;

std::vector<ApplyStep> transitionApply(TransitionOrder order) {
    const ApplyStep first = order.rangeFirst ? SpanCheck : EmptyCheck;
    const ApplyStep second = order.rangeFirst ? EmptyCheck : SpanCheck;
    return {Remember, SizeCheck, StopAnimation, order.offerRenewsSourceMode ? OfferThenUpdate : Offer,
            first,    second,    StoredBoundsCheck, SaveUndo, Disable, Run, Enable, ReturnAndRefresh};
}

std::vector<ApplyStep> kindlessApply(TransitionOrder order) {
    // Enable is replaced by Enable then Unlock.
    return replaced(moved(transitionApply(order), Disable, SaveUndo), Enable, {Enable, Unlock});
}

}  // namespace lv
