// "Apply" run as its steps, over every order a dialog takes them in: the host calls in order with the run's place
// among them, and which controls the run finds disabled.
#include "dialog/DialogFrame.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;

namespace {

struct Stepped : DialogFrame {
    explicit Stepped(FrameDescription f) : DialogFrame(f), d(std::move(f)) {
        placeControls();
        loadFrame();
    }
    const FrameDescription& frame() const override { return d; }
    void run(const RunSnapshot&) override {
        host_.Quo_SetProgress(1);  // the run's place among the host calls
        auto off = [this](const QWidget* w) { return w->isEnabledTo(this) ? "" : " " + w->objectName(); };
        disabled = QStringLiteral("off:") + (isEnabled() ? "" : " window") + off(cmd_Run) + off(cmdUndo) +
                   off(cmdCancel);
    }

    FrameDescription d;
    QString disabled;
};

FrameDescription described(std::vector<ApplyStep> steps, bool allButtons) {
    return {.formName = "frmStepped",
            .caption = "Stepped",
            .clientWidth = 4695,
            .clientHeight = 1500,
            .layout = {{"cboFrameStart", "", 120, 120, 735, 330, 1},
                       {"cboFrameEnd", "", 960, 120, 735, 330, 2},
                       {"chkUndoSave", "Save Undo", 120, 600, 1335, 255},
                       {"cmd_Run", "Apply", 2040, 600, 1455, 375, 3},
                       {"cmdUndo", "Undo", 2040, 1000, 1455, 375},
                       {"cmdCancel", "Done", 3540, 1000, 1000, 375}},
            .apply = std::move(steps),
            .disableAllButtons = allButtons};
}

}  // namespace

class ApplyStepsTest : public lvtest::HostFixture {};

TEST_F(ApplyStepsTest, EveryOrderMakesItsHostCallsAroundTheRun) {
    using enum ApplyStep;
    const QString run = QStringLiteral("Quo_SetProgress(1)");
    struct Case {
        const char* order;
        std::vector<ApplyStep> steps;
        bool allButtons;
        QStringList calls;
        QString disabled;
    };
    const Case cases[] = {
        {"transitions", transitionApply(), false,
         {"Quo_StopAnimation", run, "Quo_GotoFrame(3)", "Quo_Refresh"}, "off: window cmd_Run"},
        {"transitions, range first", transitionApply({.rangeFirst = true, .offerRenewsSourceMode = false}), false,
         {"Quo_StopAnimation", run, "Quo_GotoFrame(3)", "Quo_Refresh"}, "off: window cmd_Run"},
        {"kindless", kindlessApply(), false,
         {"Quo_StopAnimation", run, "Quo_Unlock", "Quo_GotoFrame(3)", "Quo_Refresh"}, "off: window cmd_Run"},
        {"filters", filterApply(), false,
         {"Quo_StopAnimation", run, "Quo_GotoFrame(3)", "Quo_Refresh"}, "off: cmd_Run"},
        {"filters, every button", filterApply(), true,
         {"Quo_StopAnimation", run, "Quo_GotoFrame(3)", "Quo_Refresh"}, "off: cmd_Run cmdUndo cmdCancel"},
        {"filters returning after the undo", replaced(filterApply(), SaveUndo, {SaveUndoThenReturn}), false,
         {"Quo_StopAnimation", run, "Quo_GotoFrame(3)", "Quo_Refresh"}, "off: cmd_Run"},
        {"filters, refresh only", replaced(filterApply(), ReturnAndRefresh, {RefreshOnly}), false,
         {"Quo_StopAnimation", run, "Quo_Refresh"}, "off: cmd_Run"},
        {"channels", channelApply(), false, {run}, "off: cmd_Run"},
        {"frame tools", frameToolApply(), false,
         {"Quo_StopAnimation", run, "Quo_GotoFrame(3)", "Quo_Refresh"}, "off:"},
        {"stored tools", storedToolApply(), false, {run}, "off:"},
    };
    for (const Case& c : cases) {
        makeAnimation(3, 2, 6);
        host->model().gotoFrame(3);
        Stepped d(described(c.steps, c.allButtons));
        host->setRecording(true);
        d.cmd_Run_Click();
        host->setRecording(false);
        EXPECT_EQ(host->calls(), c.calls) << c.order;
        EXPECT_EQ(d.disabled, c.disabled) << c.order;
        EXPECT_TRUE(d.isEnabled() && d.cmd_Run->isEnabled() && d.cmdUndo->isEnabled()) << c.order << ": enabled again";
        EXPECT_TRUE(ui.messages.isEmpty()) << c.order;
        host->clearCalls();
    }
}
