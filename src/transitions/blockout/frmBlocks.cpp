/*
 * Builds the block-out dialog's description and ties its two arrow rows to the six block-out
 * procedures. A row's plain entry picks the swap or primary-colour procedure by the source text
 * and hands it the dialog snapshot, while its stored entry goes straight to the slot procedure.
 * The description also fixes the shortest range, the stored bounds and the order of steps "Apply"
 * runs.
 */
#include "transitions/blockout/frmBlocks.h"

#include "dialog/KindlessDialog.h"
#include "run/SourceKind.h"
#include "transitions/blockout/BlockOutProcedures.h"

namespace lv {

namespace {

// The swap and colour block-outs take no arguments: they read the range from the dialog's snapshot.
ProcedureRow blockRow(const QString& toggle, void (*swap)(const RunSnapshot&), void (*colour)(const RunSnapshot&),
                     void (*stored)(int32_t&, int16_t&)) {
    ProcedureRow r = kindlessRow(toggle, nullptr, stored);
    // The two range integers are ignored. A source text that matches neither constant runs
    // nothing.
    r.plain = [swap, colour](int32_t&, int32_t&, const QString& source, const RunSnapshot& dialog) {
        if (source == kSwap) swap(dialog);
        if (source == kPrimaryColor) colour(dialog);
    };
    return r;
}

}  // namespace

DialogDescription frmBlocks::description() {
    DialogDescription d = kindlessDialog(QStringLiteral("frmBlocks"), QStringLiteral("Lumvane-Block Out"),
                                         QStringLiteral("cboBlockOptions"), sourceListShort());
    // A span of 4 from first to last covers five frames, which is what the message asks for.
    d.minSpan = 4;
    d.spanMessage = QStringLiteral("Need at least 5 frames selected!");
    d.stored = StoredBounds{5, 4};
    using S = ApplyStep;
    // Here the span check comes before the empty check, "Disable" comes before the undo save, and
    // "Unlock" follows "Enable".
    d.apply = {S::Remember,  S::SizeCheck, S::StopAnimation, S::OfferThenUpdate, S::SpanCheck,
               S::EmptyCheck, S::StoredBoundsCheck, S::Disable, S::SaveUndo,     S::Run,
               S::Enable,    S::Unlock,    S::ReturnAndRefresh};
    d.fillRereadsCount = true;
    d.dispatch = {
        blockRow(kToggleTo, BlockOut2Swap, BlockOut2Color, BlockOut2Stored),
        blockRow(kToggleFrom, BlockOutFromSwap, BlockOutFromColor, BlockOutFromStored),
    };
    return d;
}

frmBlocks::frmBlocks() : EffectDialog(description()), cboBlockOptions(sourceList) {
    Form_Load();
    lblToggle->setToolTip(QStringLiteral("Click to switch source and destination."));
}

}  // namespace lv
