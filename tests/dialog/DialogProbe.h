/*
 * Each arrow and each of the two kinds gets one plain row and one stored row, eight in all, and
 * every row's callback appends a log line and copies the snapshot into the shared ProbeCalls
 * before running its hook. Those callbacks hold ProbeCalls by reference, so it must outlive every
 * dialog built from the description. ProbeDialog calls Form_Load in each constructor, so the lists
 * are filled before a test touches them.
 */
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
    // Called after the log line and snapshot are set, so a call whose hook throws is still
    // recorded.
    std::function<void()> during; // runs inside the procedure (checks, or a failure)
};

inline lv::DialogDescription probeDescription(ProbeCalls& calls) {
    std::vector<lv::ProcedureRow> rows;
    for (lv::Direction direction : {lv::Direction::To, lv::Direction::From})
        for (int kind : {0, 1}) {
            // Direction::From with kind 1 gives "From/1", so a plain run over 0..9 from "Swap"
            // logs "plain From/1 0 9 Swap".
            const QString name = QStringLiteral("%1/%2").arg(direction == lv::Direction::To ? "To" : "From").arg(kind);
            auto plain = [&calls, name](const lv::PlainCall& c) {
                calls.log << QStringLiteral("plain %1 %2 %3 %4").arg(name).arg(c.first).arg(c.last).arg(c.source);
                calls.snapshot = c.snapshot;
                if (calls.during) calls.during();
            };
            auto stored = [&calls, name](const lv::StoredCall& c) {
                calls.log << QStringLiteral("stored %1 %2 %3").arg(name).arg(c.frame).arg(c.slot);
                calls.snapshot = c.snapshot;
                if (calls.during) calls.during();
            };
            // Each pair of rows shares arrow and choice and differs only in whether the plain or
            // the stored callback is set.
            rows.push_back({.arrow = direction, .choice = kind, .plain = plain});
            rows.push_back({.arrow = direction, .choice = kind, .stored = stored});
        }
    // The source list is found by the name given in sourceListName, which matches the
    // "cboProbeOptions" entry of the layout.
    return {.frame = {.formName = "frmProbe",
                      .caption = "Probe",
                      .clientWidth = 4800,
                      .clientHeight = 3150,
                      .layout = {{"Label1", "Main Buffer", 120, 240, 975, 255},
                                 {"lblToggle", lv::kToggleTo, 1080, 240, 975, 255},
                                 {"cboProbeOptions", "", 2160, 240, 2415, 330, 5},
                                 {"StoredPreview", "", 2160, 600, 375, 375},
                                 {"lblStoredDesc", "", 2760, 660, 1815, 255},
                                 {"cboTransitions", "", 1500, 1320, 1695, 330, 8},
                                 {"lblKeyIn", "Frame Start", 2760, 1800, 975, 255},
                                 {"cboFrameStart", "", 3840, 1800, 735, 330, 1},
                                 {"lblKeyOut", "Frame End", 2760, 2160, 975, 255},
                                 {"cboFrameEnd", "", 3840, 2160, 735, 330, 2},
                                 {"chkUndoSave", "Save Undo", 120, 2160, 1335, 375, 7},
                                 {"cmd_Run", "Apply", 120, 2640, 1455, 375, 3},
                                 {"cmdUndo", "Undo", 1680, 2640, 1215, 375, 6},
                                 {"cmdCancel", "Done", 3000, 2640, 1575, 375, 4}},
                      .apply = lv::transitionApply({.rangeFirst = true})},
            .sourceListName = "cboProbeOptions",
            .sources = lv::sourceListFull(),
            .kind = lv::KindControl::Combo,
            .kindEntries = {"Kind A", "Kind B"},
            .dispatch = std::move(rows)};
}

class ProbeDialog : public lv::EffectDialog {
public:
    explicit ProbeDialog(ProbeCalls& calls) : EffectDialog(probeDescription(calls)) { Form_Load(); }
    // Lets a test edit the probe description first, for example by clearing its dispatch or
    // changing its apply steps.
    explicit ProbeDialog(lv::DialogDescription d) : EffectDialog(std::move(d)) { Form_Load(); }
};

}  // namespace lvtest
