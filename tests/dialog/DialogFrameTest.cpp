// The dialog frame's variations: a size test of "Apply" that a dialog holds only while one option is chosen,
// and the host calls of "Done", which closing the window does not make.
#include "core/FormHost.h"
#include "dialog/DialogFrame.h"
#include "support/DialogHelpers.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace lv;

namespace {

struct Framed : DialogFrame {
    explicit Framed(FrameDescription f) : DialogFrame(f), d(std::move(f)) {
        placeControls();
        loadFrame();
    }
    const FrameDescription& frame() const override { return d; }
    void run(const RunSnapshot&) override { ++runs; }
    bool sizeCheckApplies() const override { return !sizeTestForRangeOnly || optionIndex() == 1; }

    FrameDescription d;
    bool sizeTestForRangeOnly = false;
    int runs = 0;
};

FrameDescription described() {
    return {.formName = "frmFramed",
            .caption = "Framed",
            .clientWidth = 4695,
            .clientHeight = 1500,
            .layout = {{"cboFrameStart", "", 120, 120, 735, 330, 1},
                       {"cboFrameEnd", "", 960, 120, 735, 330, 2},
                       {"optDirection(0)", "One", 120, 600, 1695, 255},
                       {"optDirection(1)", "Range", 120, 900, 1695, 255},
                       {"cmd_Run", "Apply", 2040, 600, 1455, 375, 3}},
            .optionsName = "optDirection",
            .options = {"One", "Range"},
            .apply = {ApplyStep::SizeCheck, ApplyStep::Run}};
}

}  // namespace

class DialogFrameTest : public lvtest::HostFixture {
protected:
    DialogFrameTest() { setMainPanel(&panel); }
    ~DialogFrameTest() override { setMainPanel(nullptr); }
    QWidget panel;
};

// Frames removed in the host stop "Apply" only while the option that runs over the lists is chosen.
TEST_F(DialogFrameTest, TheSizeTestCanHoldForOneOptionOnly) {
    makeAnimation(3, 2, 6);
    Framed d(described());
    d.sizeTestForRangeOnly = true;
    makeAnimation(3, 2, 4);
    d.cmd_Run_Click();
    EXPECT_EQ(d.runs, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    d.options[1]->setChecked(true);
    d.cmd_Run_Click();
    EXPECT_EQ(d.runs, 1);
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    EXPECT_EQ(lvtest::entries(d.cboFrameEnd), lvtest::numbers(0, 3));
    d.cmd_Run_Click();
    EXPECT_EQ(d.runs, 2);
}

// "Done" makes the description's host calls around the panel's return; closing the window only shows the
// panel (a dialog may make "Done"'s calls there too: see the channel dialogs). Either way it is released.
TEST_F(DialogFrameTest, DoneMakesTheDescribedHostCallsAndClosingNone) {
    const struct {
        DoneCalls done;
        bool close;
        QStringList calls;
    } cases[] = {
        {DoneCalls::None, false, {}},
        {DoneCalls::PointerThenUnlock, false, {"Quo_RestorePointer", "Quo_Unlock"}},
        {DoneCalls::PointerThenUnlock, true, {}},
        {DoneCalls::RefreshUnlockThenPointer, false, {"Quo_Refresh", "Quo_Unlock", "Quo_RestorePointer"}},
        {DoneCalls::RefreshUnlockThenPointer, true, {}},
    };
    makeAnimation(3, 2, 6);
    for (const auto& c : cases) {
        FrameDescription f = described();
        f.done = c.done;
        QPointer<Framed> d = new Framed(f);
        d->show();
        panel.hide();
        host->setRecording(true);
        host->clearCalls();
        if (c.close) d->close();
        else d->cmdCancel_Click();
        EXPECT_EQ(host->calls(), c.calls) << static_cast<int>(c.done) << c.close;
        EXPECT_TRUE(panel.isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d) << "released";
    }
}
