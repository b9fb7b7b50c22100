// The dialog frame without frame lists, as the tools use it: the offer leaves the lists alone and hands a
// created animation's count to the dialog's own fill; the count read anew at "Apply"; the dialog's own
// checks; a choice past the cached count reported as a changed count.
#include "dialog/DialogFrame.h"
#include "support/HostFixture.h"
#include "support/InputBoxScript.h"
#include "support/QtPrint.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// Test dialog that records each fill and run in log, so each test can check which steps reached
// the dialog's own overrides.
struct Listless : DialogFrame {
    // describe runs twice on copies of steps, once for the base class and once for d, so the two
    // descriptions match.
    explicit Listless(std::vector<ApplyStep> steps) : DialogFrame(describe(steps)), d(describe(steps)) {
        placeControls();
        loadFrame();
        log.clear();  // the opening's own fill
    }
    static FrameDescription describe(std::vector<ApplyStep> steps) {
        return {.formName = "frmListless",
                .caption = "Listless",
                .clientWidth = 4695,
                .clientHeight = 1500,
                .layout = {{"chkUndoSave", "Save Undo", 120, 120, 1335, 255},
                           {"cmd_Run", "Apply", 120, 600, 1455, 375}},
                .apply = std::move(steps),
                .frameLists = false};
    }
    const FrameDescription& frame() const override { return d; }
    // Logs the count the frame passed, such as "fill 4" after a created animation of four frames.
    void fillFrames(int32_t count) override { log << QStringLiteral("fill %1").arg(count); }
    // Logs the count cached at the moment of the run, not the host's count.
    void run(const RunSnapshot&) override { log << QStringLiteral("run %1").arg(cachedCount()); }
    // Only OwnChecks can fail, and only while refuse is set; every other step passes, so the apply
    // sequence alone decides the order.
    bool ownStep(ApplyStep step) override {
        if (step == ApplyStep::OwnChecks && refuse) {
            log << "refused";
            return false;
        }
        return true;
    }
    // Ignores the chosen value and reports the beyond flag, so a test can force the changed-count
    // path.
    bool choiceOutOfStep(int32_t) const override { return beyond; }

    FrameDescription d;
    QStringList log;
    bool refuse = false;
    bool beyond = false;
};

// The offer as the host's ui log records it, with its "question: " prefix.
const QString kOffer = QStringLiteral("question: \nNo Animation in memory!\n\nWould you like to create an animation now?");

}  // namespace

class ListlessFrameTest : public lvtest::HostFixture {
protected:
    lvtest::InputBoxScript input;
};

TEST_F(ListlessFrameTest, TheOfferHandsACreatedCountToTheDialogsOwnFill) {
    using S = ApplyStep;
    for (const bool create : {false, true}) {
        // Three-argument makeAnimation with a count of 0 and a fresh dialog on each pass, so both
        // passes start from no animation.
        makeAnimation(3, 2, 0);
        Listless d({S::StopAnimation, S::Offer, S::Run});
        ui.clear();
        // Answer 1 accepts the offer and 2 declines it; on accepting, the input box then supplies
        // " 4" as the new count.
        ui.questionAnswers = {create ? 1 : 2};
        if (create) input.answers << " 4";
        d.cmd_Run_Click();
        EXPECT_EQ(ui.log, QStringList{kOffer});
        EXPECT_EQ(d.log, create ? QStringList{"fill 4"} : QStringList{});
        EXPECT_EQ(d.cachedCount(), create ? 4 : 0);
        // With frameLists false, the start list stays empty and hidden even after a fill.
        EXPECT_EQ(d.cboFrameStart->count(), 0);
        EXPECT_FALSE(d.cboFrameStart->isVisibleTo(&d));
    }
}

// Opened without an animation, one made in the host afterwards is run on without an offer.
TEST_F(ListlessFrameTest, ReadCountTakesTheHostsCountBeforeTheOffer) {
    using S = ApplyStep;
    makeAnimation(3, 2, 0);
    Listless d({S::Remember, S::ReadCount, S::StopAnimation, S::Offer, S::Run, S::ReturnAndRefresh});
    // The count changes only after the dialog opened, so "run 5" shows that ReadCount at Apply
    // took the host's new count.
    makeAnimation(3, 2, 5);
    d.cmd_Run_Click();
    EXPECT_TRUE(ui.log.isEmpty());
    EXPECT_EQ(d.log, QStringList{"run 5"});
}

TEST_F(ListlessFrameTest, AFailedOwnCheckStopsBeforeTheUndoAndTheRun) {
    using S = ApplyStep;
    makeAnimation(3, 2, 3);
    // OwnChecks comes before SaveUndo, so a refusal leaves no undo file.
    Listless d({S::StopAnimation, S::OwnChecks, S::SaveUndo, S::Run});
    d.chkUndoSave->setChecked(true);
    d.refuse = true;
    d.cmd_Run_Click();
    EXPECT_EQ(d.log, QStringList{"refused"});
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    d.refuse = false;
    // log is not cleared between clicks, so the second click's run follows the earlier refusal.
    d.cmd_Run_Click();
    EXPECT_EQ(d.log, QStringList({"refused", "run 3"}));
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
}

TEST_F(ListlessFrameTest, AChoicePastTheCachedCountIsReportedAsAChangedCount) {
    using S = ApplyStep;
    makeAnimation(3, 2, 3);
    Listless d({S::SizeCheck, S::Run});
    d.beyond = true;
    d.cmd_Run_Click();
    EXPECT_EQ(ui.messages, QStringList{"Animation Size Changed. Settings updated."});
    // The size check ends the apply after the message and a fill with the host's count of 3.
    EXPECT_EQ(d.log, QStringList{"fill 3"}) << "the dialog's own renewal, no run";
}
