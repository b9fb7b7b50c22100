/*
 * Builds a kindless effect dialog's description from its look: a 4680 by 3195 twip window, the
 * transition layout with its frame lists from 1920 twips, the apply steps kindlessApply makes of
 * the look's order, and "Done" set to PointerThenUnlock.
 */
#include "dialog/KindlessDialog.h"

#include "dialog/Layout.h"

namespace lv {

DialogDescription kindlessDialog(KindlessLook look) {
    return {.frame = {.formName = std::move(look.formName),
                      .caption = std::move(look.caption),
                      .clientWidth = 4680,
                      .clientHeight = 3195,
                      .layout = transitionLayout(look.sourceListName, 1920),
                      .apply = kindlessApply(look.order),
                      .fillRereadsCount = look.fillRereadsCount,
                      .done = DoneCalls::PointerThenUnlock,
                      .platformButtons = look.platformButtons},
            .sourceListName = std::move(look.sourceListName),
            .sources = std::move(look.sources),
            .stored = look.stored,
            .dispatch = std::move(look.dispatch)};
}

}  // namespace lv
