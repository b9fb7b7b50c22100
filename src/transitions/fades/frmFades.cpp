/*
 * Builds the fade dialog's description as a kindless dialog with the fade source list and stored
 * bounds, then pairs the To arrow with FadeTo and Fade2Stored and the From arrow with FadeFrom and
 * FadeFromStored.
 */
#include "transitions/fades/frmFades.h"

#include "dialog/KindlessDialog.h"
#include "run/SourceKind.h"
#include "transitions/fades/FadeProcedures.h"

namespace lv {

DialogDescription frmFades::description() {
    DialogDescription d = kindlessDialog(QStringLiteral("frmFades"), QStringLiteral("Lumvane-Fades"),
                                         QStringLiteral("cboFadeOptions"), sourceListFade());
    d.stored = StoredBounds{4, 2};
    d.dispatch = {
        kindlessRow(kToggleTo, FadeTo, Fade2Stored),
        kindlessRow(kToggleFrom, FadeFrom, FadeFromStored),
    };
    return d;
}

// sourceList is read only after the base has built it from the description.
frmFades::frmFades() : EffectDialog(description()), cboFadeOptions(sourceList) { Form_Load(); }

}  // namespace lv
