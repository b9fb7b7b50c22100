/*
 * Builds the dissolve dialog's description as a kindless dialog with the full source list, then
 * pairs each arrow with its plain and stored dissolve; the constructor feeds it to the base and
 * loads the form.
 */
#include "transitions/dissolves/frmDissolves.h"

#include "dialog/KindlessDialog.h"
#include "run/SourceKind.h"
#include "transitions/dissolves/DissolveProcedures.h"

namespace lv {

DialogDescription frmDissolves::description() {
    DialogDescription d = kindlessDialog(QStringLiteral("frmDissolves"), QStringLiteral("Lumvane - Dissolves"),
                                         QStringLiteral("cboDissolveOptions"), sourceListFull());
    d.stored = StoredBounds{4, 2};
    d.dispatch = {
        kindlessRow(kToggleTo, DissolveTo, Dissolve2Stored),
        kindlessRow(kToggleFrom, DissolveFrom, DissolveFromStored),
    };
    return d;
}

// The base is constructed before any member, so sourceList already exists when cboDissolveOptions
// copies it.
frmDissolves::frmDissolves() : EffectDialog(description()), cboDissolveOptions(sourceList) { Form_Load(); }

}  // namespace lv
