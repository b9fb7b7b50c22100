// The push dialog driven offscreen: its window, the procedure each choice runs and its checks in their
// order. (It is the slide dialog otherwise: tests/transitions/slides; what every dialog of the panel owes is
// checked in tests/panel/DialogConformanceTest.cpp.)
#include "support/DialogHelpers.h"
#include "support/OverlayDialogChecks.h"
#include "support/QtPrint.h"
#include "transitions/pushes/Pushes.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::entries;

// Drives the push dialog offscreen on a fixture host. It checks the dialog's size and control
// places, which push procedure each kind, direction and source runs, and which refusal each bad
// setup meets, with its message. The helpers expectApplyRuns and expectRefused take the direct
// procedure call or the refusal that the dialog's Apply is expected to match.
class frmPushesTest : public lvtest::OverlayDialogTest {};

TEST_F(frmPushesTest, ItsWindowAndPlaces) {
    animation(3);
    frmPushes d;
    EXPECT_EQ(d.size(), QSize(312, 209));
    EXPECT_EQ(d.cboPushOptions, d.sourceList);
    EXPECT_EQ(d.cboPushOptions->objectName(), "cboPushOptions");
    EXPECT_EQ(d.cboPushOptions->geometry(), QRect(144, 16, 161, 22));
    EXPECT_EQ(d.cboTransitions, d.kindList);
    EXPECT_EQ(d.Label2->geometry(), QRect(56, 72, 185, 17));
    EXPECT_EQ(d.cboTransitions->geometry(), QRect(100, 88, 97, 22));
    // The order of these entries gives the kind indices 0..3 that the loop below pairs with the
    // rows of its table.
    EXPECT_EQ(entries(d.cboTransitions), (QStringList{"Push To Left", "Push To Right", "Push Up", "Push Down"}));
}

TEST_F(frmPushesTest, KindDirectionAndSourceChooseThePush) {
    const struct {
        PlainProcedure to, from;
        StoredProcedure toStored, fromStored;
    } kinds[] = {
        {Push2LeftTo, Push2LeftFrom, Push2LeftToStored, Push2LeftFromStored},
        {Push2RightTo, Push2RightFrom, Push2RightToStored, Push2RightFromStored},
        {PushUpwardTo, PushUpwardFrom, PushUpwardToStored, PushUpwardFromStored},
        {PushDownwardTo, PushDownwardFrom, PushDownwardToStored, PushDownwardFromStored},
    };
    // Packs 30, 20 and 10 into the low, middle and high bytes.
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    for (int k = 0; k < 4; ++k) {
        const auto& p = kinds[k];
        const std::string kind = "kind " + std::to_string(k);
        // Wraps a plain procedure into the run over frames 0..5 with the primary colour as its
        // source, which the dialog's Apply must match.
        auto plain = [](PlainProcedure proc) { return [proc] { proc(PlainCall(0, 5, kPrimaryColor)); }; };
        expectApplyRuns<frmPushes>(k, true, "Primary Color", plain(p.to), kind + " To");
        expectApplyRuns<frmPushes>(k, false, "Primary Color", plain(p.from), kind + " From");
        // The To run is expected with 0 as its first field and the From run with 2.
        expectApplyRuns<frmPushes>(k, true, "Stored Animation #1", [&] { p.toStored({0, 0}); }, kind + " ToStored");
        expectApplyRuns<frmPushes>(k, false, "Stored Animation #1", [&] { p.fromStored({2, 0}); }, kind + " FromStored");
    }
}

TEST_F(frmPushesTest, TooShortARangeIsRefusedBeforeEmptyLists) {
    // Both frame-count cases, including the one with emptied lists, expect the frame message, so
    // that check comes first. A missing slot file and a slot that is too short both give "Slot
    // Empty."
    const lvtest::Refusal cases[] = {
        {"two frames", 2, "Swap", true, 0, false, -1, -1, "Need at least 3 frames selected!"},
        {"plain lists emptied", 6, "Primary Color", false, 0, true, -1, -1, "Need at least 3 frames selected!"},
        {"no slot file", 6, "Stored Animation #1", false, 0, false, -1, -1, "Slot Empty."},
        {"a slot too short", 6, "Stored Animation #1", true, 2, false, -1, -1, "Slot Empty."},
    };
    for (const lvtest::Refusal& r : cases) expectRefused<frmPushes>(r);
}
