// The slide dialog driven offscreen: its window, the procedure each choice runs, its checks in their
// order, the stored lists, the host calls of "Apply", a stored run's aftermath and undo.
// (What every dialog of the panel owes is checked once for all in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/OverlayDialogChecks.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/slides/Slides.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::choose;
using lvtest::entries;
using lvtest::numbers;

class frmSlidesTest : public lvtest::OverlayDialogTest {};

TEST_F(frmSlidesTest, ItsWindowAndPlaces) {
    animation(3);
    frmSlides d;
    EXPECT_EQ(d.size(), QSize(323, 210));
    // The same widget is reachable under two names, so the test compares the pointers rather than
    // two separate lists.
    EXPECT_EQ(d.cboSlideOptions, d.sourceList);
    EXPECT_EQ(d.cboSlideOptions->objectName(), "cboSlideOptions");
    EXPECT_EQ(d.cboTransitions, d.kindList);
    EXPECT_EQ(d.Label2->geometry(), QRect(64, 72, 185, 17));
    EXPECT_EQ(d.cboTransitions->geometry(), QRect(92, 88, 129, 22));
    EXPECT_EQ(d.lblToggle->font().pointSizeF(), 9.75);
    // This entry order is the index order that the kinds table in
    // KindDirectionAndSourceChooseTheSlide follows. Reordering either one breaks that test.
    EXPECT_EQ(entries(d.cboTransitions),
              (QStringList{"Slide In From Left", "Slide Out To Left", "Slide In From Right", "Slide Out To Right",
                           "Slide In From Top", "Slide Out To Top", "Slide In From Bottom", "Slide Out To Bottom"}));
}

TEST_F(frmSlidesTest, KindDirectionAndSourceChooseTheSlide) {
    const struct {
        PlainProcedure to, from;
        StoredProcedure toStored, fromStored;
    } kinds[] = {
        {SlideInFromLeftTo, SlideInFromLeftFrom, SlideInFromLeftToStored, SlideInFromLeftFromStored},
        {SlideOut2LeftTo, SlideOut2LeftFrom, SlideOut2LeftToStored, SlideOut2LeftFromStored},
        {SlideInFromRightTo, SlideInFromRightFrom, SlideInFromRightToStored, SlideInFromRightFromStored},
        {SlideOut2RightTo, SlideOut2RightFrom, SlideOut2RightToStored, SlideOut2RightFromStored},
        {SlideInFromTopTo, SlideInFromTopFrom, SlideInFromTopToStored, SlideInFromTopFromStored},
        {SlideOut2TopTo, SlideOut2TopFrom, SlideOut2TopToStored, SlideOut2TopFromStored},
        {SlideInFromBottomTo, SlideInFromBottomFrom, SlideInFromBottomToStored, SlideInFromBottomFromStored},
        {SlideOut2BottomTo, SlideOut2BottomFrom, SlideOut2BottomToStored, SlideOut2BottomFromStored},
    };
    // k is used both as the dialog's list index and as the row of kinds. So row k must hold the
    // procedures for the k-th entry checked in ItsWindowAndPlaces.
    for (int k = 0; k < 8; ++k) {
        const auto& p = kinds[k];
        const std::string kind = "kind " + std::to_string(k);
        // Each kind is run four ways: the To and From procedures with the swap as source, and the
        // two stored procedures with slot #1. The bool picks the direction that the expected call
        // matches.
        expectApplyRuns<frmSlides>(k, true, "Swap", [&] { p.to(PlainCall(0, 5, kSwap)); }, kind + " To");
        expectApplyRuns<frmSlides>(k, false, "Swap", [&] { p.from(PlainCall(0, 5, kSwap)); }, kind + " From");
        expectApplyRuns<frmSlides>(k, true, "Stored Animation #1", [&] { p.toStored({0, 0}); }, kind + " ToStored");
        expectApplyRuns<frmSlides>(k, false, "Stored Animation #1", [&] { p.fromStored({2, 0}); }, kind + " FromStored");
    }
}

TEST_F(frmSlidesTest, EmptyListsAreRefusedBeforeTooShortARange) {
    // The cases differ in frame count, source text and slot setup. Each one must stop Apply with
    // its own message. The two range cases expect the frame message, while the emptied lists and
    // missing or short slots expect "Slot Empty.".
    const lvtest::Refusal cases[] = {
        {"two frames", 2, "Swap", true, 0, false, -1, -1, "Need at least 3 frames selected!"},
        {"start and end one apart", 6, "Primary Color", false, 0, false, 2, 3, "Need at least 3 frames selected!"},
        {"plain lists emptied", 6, "Swap", true, 0, true, -1, -1, "Slot Empty."},
        {"no slot file", 6, "Stored Animation #1", true, 0, false, -1, -1, "Slot Empty."},
        {"a slot too short", 6, "Stored Animation #1", false, 2, false, -1, -1, "Slot Empty."},
    };
    for (const lvtest::Refusal& r : cases) expectRefused<frmSlides>(r);
}

TEST_F(frmSlidesTest, StoredListsFollowTheSlotAndTheDirection) {
    const struct {
        int F;
        QStringList to, from;
    } cases[] = {{4, {"6", "7"}, {"2", "3"}}, {20, numbers(0, 7), numbers(2, 9)}, {2, {}, {}}};
    // With 10 frames, a 4-frame slot offers start frames 6 and 7 and end frames 2 and 3. A
    // 20-frame slot offers 0..7 and 2..9. A 2-frame slot leaves both lists empty.
    for (const auto& c : cases) {
        animation(10);
        // Slot file 2 is what the entry "Stored Animation #3" reads, as the removal of slotPath 2
        // below confirms.
        lvtest::writeSlot(tempDir.path(), 2, c.F, W, H);
        frmSlides d;
        choose(d.cboSlideOptions, "Stored Animation #3");
        EXPECT_EQ(entries(d.cboFrameStart), c.to) << c.F;
        EXPECT_EQ(d.lblStoredDesc->text(), QStringLiteral("%1 Frames, 9X5").arg(c.F));
        // Toggling the direction refills the end list from the same slot. Its first entry is
        // selected only when the list is non-empty; otherwise the index stays at -1.
        d.lblToggle_Click();
        EXPECT_EQ(entries(d.cboFrameEnd), c.from) << c.F;
        EXPECT_EQ(d.cboFrameEnd->currentIndex(), c.from.isEmpty() ? -1 : 0);
    }
    // The stored slot is removed before a fresh dialog is opened, so the same choice now has no
    // file to read. It must report the slot as empty and offer no start frames.
    QFile::remove(lvtest::slotPath(tempDir.path(), 2));
    frmSlides d;
    choose(d.cboSlideOptions, "Stored Animation #3");
    EXPECT_EQ(d.lblStoredDesc->text(), "This Slot Is Empty!");
    EXPECT_EQ(d.cboFrameStart->count(), 0);
}

TEST_F(frmSlidesTest, HostCallsOfApplyAndUndo) {
    // To leaves frame 0 unvisited and ends with the source on frame 2.
    expectApplyAndUndo<frmSlides>(1, [this] { EXPECT_EQ(frame(2), swap()); });
}

TEST_F(frmSlidesTest, AfterAStoredRunTheNextApplyOnlyReportsTheNewSize) {
    // The helper drives a stored run and then a second Apply. It checks that the second Apply only
    // reports the new frame size.
    expectNextApplyOnlyReportsTheNewSize<frmSlides>();
}
