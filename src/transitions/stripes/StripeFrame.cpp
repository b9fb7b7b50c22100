#include "transitions/stripes/StripeFrame.h"

namespace lv::stripes {

PlainFrameDescription plainFrame() {
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.lock = LockPoint::BeforeSource;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::CopyOfFrame;
    return d;
}

DialogDescription dialog(const DialogLook& look, std::vector<ProcedureRow> dispatch) {
    const int k = look.kindRowsLower, b = look.bottomRowsLower;
    DialogDescription d;
    d.formName = look.formName;
    d.caption = look.caption;
    d.clientWidth = 4680;
    d.clientHeight = look.clientHeight;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {"cboStripeOptions", "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"lblHSize", "Size: 1 pixel high", 1800, 1200 + k, 1695, 255},
        {"cmdHsize", "Set Height", 3480, 1200 + k, 975, 255, 11},
        {"lblVSize", "Size: 1 pixel wide", 1800, 1620 + k, 1695, 255},
        {"cmdVsize", "Set Width", 3480, 1560 + k, 975, 255, 12},
        {"lblKeyIn", "Frame Start", 2760, 2160 + b, 975, 255},
        {"cboFrameStart", "", 3840, 2160 + b, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2520 + b, 975, 255},
        {"cboFrameEnd", "", 3840, 2520 + b, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2580 + b, 1335, 375, 7},
        {"cmd_Run", "Apply", 120, 3000 + b, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 3000 + b, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 3000 + b, 1575, 375, 4},
    };
    for (int i = 0; i < look.kinds.size(); ++i)
        d.layout.push_back({QStringLiteral("optDirection(%1)").arg(i), look.kinds[i], 120, 1125 + 420 * i + k, 1575,
                            375, 8 + i});
    d.sourceListName = QStringLiteral("cboStripeOptions");
    d.sources = look.sources;
    d.kind = KindControl::Options;
    d.kindName = QStringLiteral("optDirection");
    d.kindEntries = look.kinds;
    d.undoNeedsKind = true;
    d.stripeSizes = true;
    d.optionsAboveSizes = look.optionsAboveSizes;
    d.emptyMessage = QStringLiteral("Slot Empty.");
    d.stored = kBounds;
    using S = ApplyStep;
    d.apply = {S::Remember,  S::SizeCheck,         S::StopAnimation, S::Offer,   S::EmptyCheck,
               S::SpanCheck, S::StoredBoundsCheck, S::SaveUndo,      S::Disable, S::Run,
               S::Enable,    S::ReturnAndRefresh};
    d.dispatch = std::move(dispatch);
    return d;
}

}  // namespace lv::stripes
