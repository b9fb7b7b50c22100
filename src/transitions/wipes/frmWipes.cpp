/*
 * Describes the wipe dialog as data and builds it. description() fills in the layout, the full
 * source list, a combo of four kinds, the stored bounds, the steps Apply takes and the dispatch
 * rows that pair a toggle label and kind index with a plain and a stored wipe. The constructor
 * hands that description to EffectDialog, then names its source and kind lists and calls
 * Form_Load.
 */
#include "transitions/wipes/frmWipes.h"

#include "run/SourceKind.h"
#include "transitions/wipes/WipeProcedures.h"

namespace lv {

namespace {

// Packs one dispatch row from a toggle label, a kind index and the two wipe functions for that
// pair.
ProcedureRow row(const QString& toggle, int32_t kind,
                void (*plain)(int32_t&, int32_t&, const QString&, const RunSnapshot&),
                void (*stored)(int32_t&, int16_t&)) {
    ProcedureRow r;
    r.toggle = toggle;
    r.kindIndex = kind;
    r.plain = plain;
    // ProcedureRow's stored callback also takes a RunSnapshot; the lambda drops it, since the
    // stored wipes need only the frame and slot.
    r.stored = [stored](int32_t& frame, int16_t& slot, const RunSnapshot&) { stored(frame, slot); };
    return r;
}

}  // namespace

DialogDescription frmWipes::description() {
    DialogDescription d;
    d.formName = QStringLiteral("frmWipes");
    d.caption = QStringLiteral("Lumvane-Wipes");
    d.clientWidth = 4800;
    d.clientHeight = 3150;
    // Each entry gives a control's name, caption, x, y, width and height, some with a trailing
    // number.
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {"cboWipeOptions", "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"Label2", "Transition Type", 960, 1080, 2775, 255},
        {"cboTransitions", "", 1500, 1320, 1695, 330, 8},
        {"lblKeyIn", "Frame Start", 2760, 1800, 975, 255},
        {"cboFrameStart", "", 3840, 1800, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2160, 975, 255},
        {"cboFrameEnd", "", 3840, 2160, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2160, 1335, 375, 7},
        {"cmd_Run", "Apply", 120, 2640, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 2640, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 2640, 1575, 375, 4},
    };
    d.sourceListName = QStringLiteral("cboWipeOptions");
    d.sources = sourceListFull();
    d.kind = KindControl::Combo;
    d.kindName = QStringLiteral("cboTransitions");
    // Entry positions are the kind indices in the dispatch rows: Right 0, Left 1, Bottom 2, Top 3.
    d.kindEntries = {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"};
    d.stored = StoredBounds{3, 2};
    // Every check comes before SaveUndo, and Run sits between Disable and Enable.
    d.apply = {ApplyStep::Remember,   ApplyStep::SizeCheck,         ApplyStep::StopAnimation, ApplyStep::OfferThenUpdate,
               ApplyStep::SpanCheck,  ApplyStep::EmptyCheck,        ApplyStep::StoredBoundsCheck,
               ApplyStep::SaveUndo,   ApplyStep::Disable,           ApplyStep::Run,
               ApplyStep::Enable,     ApplyStep::ReturnAndRefresh};
    // Blocks in the order they are tested: Right, Left, Top (index 3), Bottom (index 2).
    d.dispatch = {
        row(kToggleTo, 0, Wipe2RightTo, Wipe2RightToStored),     row(kToggleFrom, 0, Wipe2RightFrom, Wipe2RightFromStored),
        row(kToggleTo, 1, Wipe2LeftTo, Wipe2LeftToStored),       row(kToggleFrom, 1, Wipe2LeftFrom, Wipe2LeftFromStored),
        row(kToggleTo, 3, Wipe2TopTo, Wipe2TopToStored),         row(kToggleFrom, 3, Wipe2TopFrom, Wipe2TopFromStored),
        row(kToggleTo, 2, Wipe2BottomTo, Wipe2BottomToStored),   row(kToggleFrom, 2, Wipe2BottomFrom, Wipe2BottomFromStored),
    };
    return d;
}

// cboWipeOptions and cboTransitions are set after the base is built from description(), so
// Form_Load runs with both pointing at the base's lists.
frmWipes::frmWipes() : EffectDialog(description()), cboWipeOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
