#pragma once
// An effect dialog built from a small description whose procedures only record how they were called,
// so the engine's checks, lists and dispatch can be watched without any kernel work.
#include "dialog/EffectDialog.h"
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"

#include <QStringList>
#include <functional>

namespace lvtest {

struct ProbeCalls {
    QStringList log;              // "plain 0 9 Swap", "stored To 6 1", ...
    lv::RunSnapshot snapshot;     // what the last procedure was handed
    std::function<void()> during; // runs inside the procedure (checks, or a failure)
};

inline lv::DialogDescription probeDescription(ProbeCalls& calls) {
    lv::DialogDescription d;
    d.formName = "frmProbe";
    d.caption = "Probe";
    d.clientWidth = 4800;
    d.clientHeight = 3150;
    d.layout = {{"Label1", "Main Buffer", 120, 240, 975, 255},
                {"lblToggle", lv::kToggleTo, 1080, 240, 975, 255},
                {"cboProbeOptions", "", 2160, 240, 2415, 330, 5},
                {"StoredPreview", "", 2160, 600, 375, 375},
                {"lblStoredDesc", "", 2760, 660, 1815, 255},
                {"cboKinds", "", 1500, 1320, 1695, 330, 8},
                {"lblKeyIn", "Frame Start", 2760, 1800, 975, 255},
                {"cboFrameStart", "", 3840, 1800, 735, 330, 1},
                {"lblKeyOut", "Frame End", 2760, 2160, 975, 255},
                {"cboFrameEnd", "", 3840, 2160, 735, 330, 2},
                {"chkUndoSave", "Save Undo", 120, 2160, 1335, 375, 7},
                {"cmd_Run", "Apply", 120, 2640, 1455, 375, 3},
                {"cmdUndo", "Undo", 1680, 2640, 1215, 375, 6},
                {"cmdCancel", "Done", 3000, 2640, 1575, 375, 4}};
    d.sourceListName = "cboProbeOptions";
    d.sources = lv::sourceListFull();
    d.kind = lv::KindControl::Combo;
    d.kindName = "cboKinds";
    d.kindEntries = {"Kind A", "Kind B"};
    using S = lv::ApplyStep;
    d.apply = {S::Remember,   S::SizeCheck, S::StopAnimation, S::OfferThenUpdate, S::SpanCheck, S::EmptyCheck,
               S::StoredBoundsCheck, S::SaveUndo, S::Disable, S::Run, S::Enable, S::ReturnAndRefresh};
    for (const QString& toggle : {lv::kToggleTo, lv::kToggleFrom})
        for (int kind : {0, 1}) {
            lv::ProcedureRow r;
            r.toggle = toggle;
            r.kindIndex = kind;
            const QString name = QStringLiteral("%1/%2").arg(toggle == lv::kToggleTo ? "To" : "From").arg(kind);
            r.plain = [&calls, name](int32_t& first, int32_t& last, const QString& source, const lv::RunSnapshot& s) {
                calls.log << QStringLiteral("plain %1 %2 %3 %4").arg(name).arg(first).arg(last).arg(source);
                calls.snapshot = s;
                if (calls.during) calls.during();
            };
            r.stored = [&calls, name](int32_t& frame, int16_t& slot, const lv::RunSnapshot& s) {
                calls.log << QStringLiteral("stored %1 %2 %3").arg(name).arg(frame).arg(slot);
                calls.snapshot = s;
                if (calls.during) calls.during();
            };
            d.dispatch.push_back(r);
        }
    return d;
}

class ProbeDialog : public lv::EffectDialog {
public:
    explicit ProbeDialog(ProbeCalls& calls) : EffectDialog(probeDescription(calls)) { Form_Load(); }
    explicit ProbeDialog(lv::DialogDescription d) : EffectDialog(std::move(d)) { Form_Load(); }
};

}  // namespace lvtest
