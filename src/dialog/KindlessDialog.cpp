#include "dialog/KindlessDialog.h"

namespace lv {

DialogDescription kindlessDialog(const QString& formName, const QString& caption, const QString& sourceListName,
                                 const QStringList& sources) {
    DialogDescription d;
    d.formName = formName;
    d.caption = caption;
    d.clientWidth = 4680;
    d.clientHeight = 3195;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {sourceListName, "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"lblKeyIn", "Frame Start", 2760, 1920, 975, 255},
        {"cboFrameStart", "", 3840, 1920, 735, 330, 1},
        {"lblKeyOut", "Frame End", 2760, 2280, 975, 255},
        {"cboFrameEnd", "", 3840, 2280, 735, 330, 2},
        {"chkUndoSave", "Save Undo", 120, 2280, 1335, 375, 7},
        {"cmd_Run", "Apply", 120, 2760, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 2760, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 2760, 1575, 375, 4},
    };
    d.sourceListName = sourceListName;
    d.sources = sources;
    using S = ApplyStep;
    d.apply = {S::Remember,  S::SizeCheck, S::StopAnimation, S::OfferThenUpdate, S::EmptyCheck,
               S::SpanCheck, S::StoredBoundsCheck, S::Disable, S::SaveUndo,     S::Run,
               S::Enable,    S::Unlock,    S::ReturnAndRefresh};
    d.done = DoneCalls::PointerThenUnlock;
    d.platformButtons = true;
    return d;
}

}  // namespace lv
