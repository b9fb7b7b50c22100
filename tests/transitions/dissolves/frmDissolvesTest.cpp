// The dissolve dialog driven offscreen: its window, its checks and stored bounds, its dispatch to the
// four dissolves and the host calls it adds around a run and on "Done".
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/dissolves/Dissolves.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;
using lvtest::solid;

class frmDissolvesTest : public lvtest::TransitionTest {
protected:
    // W = 5 and H = 4 are inclusive maxima, so the picture is 6 x 5 pixels, and the swap buffer is
    // grey 250 on every channel.
    frmDissolvesTest() : TransitionTest(5, 4, {250, 250, 250}) {}
};

TEST_F(frmDissolvesTest, ItsWindowAndPlaces) {
    animation(4);
    frmDissolves d;
    EXPECT_EQ(d.size(), QSize(312, 213));
    // The option combo and sourceList are the same widget.
    EXPECT_EQ(d.cboDissolveOptions, d.sourceList);
    EXPECT_EQ(d.lblKeyIn->geometry(), QRect(184, 128, 65, 17));
}

TEST_F(frmDissolvesTest, ChecksAndStoredBounds) {
    animation(10);
    {
        frmDissolves d;
        d.chkUndoSave->setChecked(true);
        // Indices 4..5 select only two frames, so the run just reports the minimum and writes no
        // undo file, even with undo saving checked.
        d.cboFrameStart->setCurrentIndex(4);
        d.cboFrameEnd->setCurrentIndex(5);
        d.cmd_Run_Click();
        EXPECT_EQ(ui.messages, QStringList{"Need at least 3 frames selected!"});
        EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    }
    struct Case {
        // N is the number of animation frames, and F the frame count written to slot 1, which is
        // "Stored Animation #2".
        int N, F;
        bool to;
        QStringList items;
    };
    // The expected lists fit To starting at max(0, N - F) .. N - 4, and From ending at 2 .. min(N,
    // F) - 1. For example, N = 10 with F = 4 gives "6" for To and "2", "3" for From.
    const Case cases[] = {
        {10, 4, true, {"6"}}, {10, 20, true, numbers(0, 6)}, {3, 8, true, {}}, {10, 4, false, {"2", "3"}},
        {10, 2, false, {}},
    };
    for (const Case& c : cases) {
        animation(c.N);
        lvtest::writeSlot(tempDir.path(), 1, c.F, W, H);
        frmDissolves d;
        // The toggle switches to From, whose bounds go in the end combo instead of the start
        // combo.
        if (!c.to) d.lblToggle_Click();
        choose(d.cboDissolveOptions, "Stored Animation #2");
        EXPECT_EQ(entries(c.to ? d.cboFrameStart : d.cboFrameEnd), c.items) << c.N << " " << c.F << " " << c.to;
        if (c.items.isEmpty()) {
            // Earlier messages are dropped, so only this run's report is compared.
            ui.clear();
            d.cmd_Run_Click();
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
            // A refused run leaves the frame count as it was.
            EXPECT_EQ(host->model().totalFrames(), c.N);
        }
    }
}

TEST_F(frmDissolvesTest, DirectionAndSourceChooseTheDissolve) {
    animation(4);
    {
        frmDissolves d;
        choose(d.cboDissolveOptions, "Negative");
        d.cboFrameEnd->setCurrentIndex(2);
        d.cmd_Run_Click();
    }
    // An unchanged frame 0 shows that the default direction ran DissolveTo.
    EXPECT_EQ(frame(0), own(0)) << "DissolveTo";
    EXPECT_EQ(frame(2), solid(W, H, 234, 233, 232));

    animation(4);
    {
        frmDissolves d;
        d.lblToggle_Click();
        d.cmd_Run_Click();
    }
    // Frame 0 holds the swap grey, so the default source is the swap buffer and From starts on it.
    EXPECT_EQ(frame(0), solid(W, H, 250, 250, 250)) << "DissolveFrom";
    EXPECT_EQ(frame(3), own(3));

    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
    {
        frmDissolves d;
        choose(d.cboDissolveOptions, "Stored Animation #1");
        // With T = 10 and F = 6, the starts run from 10 - 6 = 4 to 10 - 4 = 6.
        ASSERT_EQ(entries(d.cboFrameStart), numbers(4, 6));
        choose(d.cboFrameStart, "6");
        d.cmd_Run_Click();  // Dissolve2Stored(6, slot 0)
    }
    // Frames 6..9 mix with stored frames 0..3, and stored frames 4 and 5 are appended: 10 + 2 =
    // 12.
    ASSERT_EQ(host->model().totalFrames(), 12);
    EXPECT_EQ(frame(9), stored(3));

    animation(4);
    lvtest::writeSlot(tempDir.path(), 2, 5, W, H);
    frmDissolves d;
    d.lblToggle_Click();
    choose(d.cboDissolveOptions, "Stored Animation #3");
    d.cmd_Run_Click();  // DissolveFromStored(2, slot 2)
    // Stored frames 0 and 1 go in front of the four animation frames, so old frame 2 ends up at
    // index 4.
    ASSERT_EQ(host->model().totalFrames(), 6);
    EXPECT_EQ(frame(2), stored(2));
    EXPECT_EQ(frame(4), own(2));
}

TEST_F(frmDissolvesTest, EveryRunIsFollowedByAnotherUnlockAndDoneGivesTheHostBack) {
    animation(3);
    auto d = new frmDissolves;
    host->setRecording(true);
    d->cmd_Run_Click();
    const QStringList& calls = host->calls();
    // After the run's own Unlock, the dialog adds a second Unlock, goes to frame 0 and refreshes.
    EXPECT_EQ(calls.mid(calls.size() - 7), (QStringList{"Quo_Refresh", "quo_StatusClose", "Quo_RestorePointer",
                                                        "Quo_Unlock", "Quo_Unlock", "Quo_GotoFrame(0)", "Quo_Refresh"}));
    host->clearCalls();
    d->cmdCancel_Click();
    // cmdCancel_Click hands the host back with only RestorePointer and Unlock.
    EXPECT_EQ(host->calls(), (QStringList{"Quo_RestorePointer", "Quo_Unlock"}));
}
