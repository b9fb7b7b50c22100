// The four fades run against the host: levels per frame, the source of every text, both ends of the
// range, the stored runs' frame counts and their calls at the end.
#include "run/StoredTransition.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/fades/Fades.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::solid;

namespace {

// The kernel's mix of one byte: keep % of v and the rest of o, rounded halves to even.
int mixed(int keep, int v, int o) { return static_cast<int>(std::nearbyint((keep * v + (100 - keep) * o) / 100.0)); }

}  // namespace

// The fixture fills the swap buffer with 200, 100, 50, the colour every Swap case mixes towards.
class FadeProceduresTest : public lvtest::TransitionTest {
protected:
    FadeProceduresTest() : TransitionTest(3, 2, {200, 100, 50}) {}
    // Frame i's own picture is solid 10i+1, 10i+2, 10i+3, and mixedWith keeps keep % of it. For
    // example, frame 1 at keep 75 against red 200 gives (75·11 + 25·200) / 100 = 58.25, so 58.
    RgbPlanes mixedWith(int i, int keep, int r, int g, int b) const {
        return solid(W, H, mixed(keep, 10 * i + 1, r), mixed(keep, 10 * i + 2, g), mixed(keep, 10 * i + 3, b));
    }
};

TEST_F(FadeProceduresTest, FadeToSwapLeavesTheFirstFrameAndEndsOnTheSource) {
    animation(6);
    int32_t first = 0, last = 4;
    // Over 0..4 the keep falls by 100 / (4 − 0) = 25 per frame: 100, 75, 50, 25, 0.
    FadeTo({first, last, "Swap"});
    EXPECT_EQ(frame(0), own(0));
    const int keep[] = {100, 75, 50, 25, 0};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(frame(i), mixedWith(i, keep[i], 200, 100, 50)) << "frame " << i;
    // Keep 0 leaves the source alone on the last frame; frame 5 lies outside the range and keeps
    // its picture.
    EXPECT_EQ(frame(4), swap());
    EXPECT_EQ(frame(5), own(5));
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), ColorPlane(W, H, 200)) << "the swap buffer is only read";
    EXPECT_EQ(host->model().currentFrame(), 4) << "left on frame last";
}

TEST_F(FadeProceduresTest, FadeFromSwapMixesEveryFrameFromTheSourceBackToTheFrame) {
    animation(5);
    int32_t first = 0, last = 4;
    // The keep rises instead: 0 at the first frame, which becomes the swap, and 100 at the last,
    // which keeps its own picture.
    FadeFrom({first, last, "Swap"});
    EXPECT_EQ(frame(0), swap());
    const int keep[] = {0, 25, 50, 75, 100};
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(frame(i), mixedWith(i, keep[i], 200, 100, 50)) << "frame " << i;
    EXPECT_EQ(frame(4), own(4));
}

TEST_F(FadeProceduresTest, EachSourceTextGivesItsPictureOnTheLastFrame) {
    // Range 0..2; frame 2 holds 21, 22, 23 and gets keep 0 / effect 100, the source alone.
    struct Case {
        const char* text;
        int r, g, b;
    };
    // Frame 2's own 21, 22, 23 turned by each source: Negative gives 255 − v, a channel source
    // keeps only its own planes, and an unknown text leaves the frame as it was.
    const Case cases[] = {
        {"Swap", 200, 100, 50},
        {"Primary Color", 0x11, 0x22, 0x33},
        {"GreyScale", 22, 22, 22},  // (299 x 21 + 587 x 22 + 114 x 23) / 1000 = 21.8
        {"Negative", 234, 233, 232},
        {"Red Channel", 21, 0, 0},
        {"Green Channel", 0, 22, 0},
        {"Blue Channel", 0, 0, 23},
        {"Red & Green Channels", 21, 22, 0},
        {"Red & Blue Channels", 21, 0, 23},
        {"Green & Blue Channels", 0, 22, 23},
        {"Brightness", 255, 255, 255},
        {"Darkness", 0, 0, 0},
        {"Nothing Of That Name", 21, 22, 23},
    };
    for (const Case& c : cases) {
        animation(4);
        // Red sits in the low byte: red 0x11, green 0x22, blue 0x33, as the table expects.
        host->setPrimaryColor(0x332211);
        int32_t first = 0, last = 2;
        FadeTo({first, last, c.text});
        EXPECT_EQ(frame(0), own(0)) << c.text;
        EXPECT_EQ(frame(2), solid(W, H, c.r, c.g, c.b)) << c.text;
        EXPECT_EQ(frame(3), own(3)) << c.text;
    }
}

TEST_F(FadeProceduresTest, EffectSourcesGrowWithTheEffectLevel) {
    // FadeTo 0..4 with "Brightness": effect 25, 50, 75, 100 on frames 1..4; v := ((100 - e) v + e 255) / 100.
    animation(5);
    int32_t first = 0, last = 4;
    FadeTo({first, last, "Brightness"});
    const int effect[] = {0, 25, 50, 75, 100};
    // Frame 1 at effect 25 gives (75·11 + 25·255) / 100 = 72, which is what mixedWith gives with
    // keep 75 against 255.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(frame(i), mixedWith(i, 100 - effect[i], 255, 255, 255)) << "frame " << i;

    // FadeFrom 0..2 with "White Noise (TV Snow)": the last frame gets effect 0 and keeps its pixels.
    animation(3);
    first = 0;
    last = 2;
    FadeFrom({first, last, "White Noise (TV Snow)"});
    // Only the last frame is checked, since it is the one with no noise mixed in.
    EXPECT_EQ(frame(2), own(2));
}

TEST_F(FadeProceduresTest, PlainFadesBracketTheRunAndShowNoProgress) {
    animation(3);
    host->setRecording(true);
    int32_t first = 0, last = 2;
    FadeTo({first, last, "Primary Color"});
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    // Every frame of the range is visited and written, frame 0 too, though its picture comes out
    // unchanged; no progress status appears between frames.
    for (int i = 0; i <= 2; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    // The bracket closes without a refresh.
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(FadeProceduresTest, Fade2StoredMixesTheEndIntoTheSlotAndAppendsTheRest) {
    // T = 10, first 4, an 8-frame slot: M = 6, A = 2; frames 5..9 keep 67, 50, 33, 17, 0 of themselves.
    animation(10);
    lvtest::writeSlot(tempDir.path(), 2, 8, W, H);
    int32_t first = 4;
    int16_t slot = 2;
    host->setRecording(true);
    // Stored frame k is solid 200 + k, 50 + k, 7, and frame i here meets stored frame i − 4.
    Fade2Stored({first, slot});
    ASSERT_EQ(host->model().totalFrames(), 12);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(frame(i), own(i)) << "frame " << i;
    const int keep[] = {67, 50, 33, 17, 0};
    for (int i = 5; i <= 9; ++i)
        EXPECT_EQ(frame(i), mixedWith(i, keep[i - 5], 200 + (i - 4), 50 + (i - 4), 7)) << "frame " << i;
    EXPECT_EQ(frame(9), stored(5));
    EXPECT_EQ(frame(10), stored(6));
    // Frames 10 and 11 are the slot's frames 6 and 7, appended after the mix.
    EXPECT_EQ(frame(11), stored(7));

    const QStringList& calls = host->calls();
    // None of the plain run's bracket appears: no lock, no busy pointer, no status close.
    EXPECT_FALSE(calls.contains("Quo_Lock"));
    EXPECT_FALSE(calls.contains("Quo_ChangePointer(11)"));
    EXPECT_FALSE(calls.contains("quo_StatusClose"));
    // The run ends on the new last frame, shows the scrub at 11 and refreshes.
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"Quo_GotoFrame(11)", "Quo_ShowScrub(11, 11)", "Quo_Refresh"}));
    EXPECT_EQ(host->model().currentFrame(), 11);
}

TEST_F(FadeProceduresTest, FadeFromStoredPutsTheSlotInFrontAndFadesIntoTheAnimation) {
    // last 3, an 8-frame slot: N = 4, M = 4; old frames 0..3 (now 4..7) keep 25, 50, 75, 100.
    animation(6);
    lvtest::writeSlot(tempDir.path(), 0, 8, W, H);
    int32_t last = 3;
    int16_t slot = 0;
    host->setRecording(true);
    FadeFromStored({last, slot});
    ASSERT_EQ(host->model().totalFrames(), 10);
    // The slot's first four frames now lead the animation.
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(frame(k), stored(k)) << "frame " << k;
    const int keep[] = {25, 50, 75, 100};
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(frame(4 + k), mixedWith(k, keep[k], 200 + 4 + k, 50 + 4 + k, 7)) << "old frame " << k;
    EXPECT_EQ(frame(7), own(3));
    EXPECT_EQ(frame(8), own(4));
    // Old frames 4 and 5 move up by the four inserted frames.
    EXPECT_EQ(frame(9), own(5));
    EXPECT_FALSE(host->calls().contains("Quo_Lock"));
    EXPECT_EQ(host->calls().last(), "Quo_Refresh");
}

TEST_F(FadeProceduresTest, StoredFadesVisitTheirFramesWithoutTheBracket) {
    // T = 6 and a 5-frame slot. To from 2: frame 0, then 2, frames 2..5 mixed, one stored frame appended
    // (from frame 2). From to 2: frame 0, two stored frames inserted one by one, frames 2..4 mixed.
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    auto go = [](int i) { return QStringLiteral("Quo_GotoFrame(%1)").arg(i); };
    QStringList to{go(0), go(2)};
    for (int i = 2; i <= 5; ++i) to << go(i) << set;
    // After the mix the run goes back to frame 2, then inserts the one appended frame at 5 and
    // writes frame 6.
    to << go(2) << go(5) << "Quo_InsertFrame(5)" << go(6) << set;
    to << go(6) << "Quo_ShowScrub(6, 6)" << "Quo_Refresh";
    QStringList from{go(0)};
    // Each stored frame is inserted at its own index, with a visit before and after the insert.
    for (int j = 0; j <= 1; ++j) from << go(j) << QStringLiteral("Quo_InsertFrame(%1)").arg(j) << go(j) << set;
    for (int i = 2; i <= 4; ++i) from << go(i) << set;
    // Six frames plus two inserted end on frame 7.
    from << go(7) << "Quo_ShowScrub(7, 7)" << "Quo_Refresh";
    struct Case {
        bool to;
        QStringList calls;
    };
    for (const Case& c : {Case{true, to}, Case{false, from}}) {
        animation(6);
        lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
        host->setRecording(true);
        host->clearCalls();
        // This local named frame hides the fixture's frame(); a later test uses this->frame for
        // the same reason.
        int32_t frame = 2;
        int16_t slot = 0;
        c.to ? Fade2Stored({frame, slot}) : FadeFromStored({frame, slot});
        EXPECT_EQ(host->calls(), c.calls) << (c.to ? "Fade2Stored" : "FadeFromStored");
    }
}

TEST_F(FadeProceduresTest, AStoredAnimationOfAnotherSizeIsFittedToThePicture) {
    animation(6);
    lvtest::writeSlot(tempDir.path(), 1, 4, 0, 0);  // one pixel per stored frame
    int32_t first = 2;
    int16_t slot = 1;
    Fade2Stored({first, slot});
    // Frames 2..5 meet slot frames 0..3, so nothing is appended and the count stays at 6.
    ASSERT_EQ(host->model().totalFrames(), 6);
    EXPECT_EQ(frame(5), solid(W, H, 203, 53, 7)) << "stored frame 3, one pixel, spread over the picture";
}

TEST_F(FadeProceduresTest, AnEmptySlotIsReportedAndNothingChanges) {
    animation(6);
    for (bool to : {true, false}) {
        ui.clear();
        int32_t frame = to ? 2 : 3;
        // Slot 3 never gets a file in this test.
        int16_t slot = 3;
        if (to) Fade2Stored({frame, slot});
        else FadeFromStored({frame, slot});
        EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
        EXPECT_EQ(host->model().totalFrames(), 6);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(this->frame(i), own(i));
        EXPECT_FALSE(QFile::exists(lvtest::slotPath(tempDir.path(), 3))) << "no slot file is made";
    }
}

TEST_F(FadeProceduresTest, StoredFadesRefuseARangeOutsideTheirBounds) {
    // T = 10, F = 8: To allows 2..6 (T - 4), From allows 2..7; outside them nothing changes.
    expectStoredRangeGuard({{true, 1, false}, {true, 6, true}, {true, 7, false},
                            {false, 1, false}, {false, 7, true}, {false, 8, false}},
                           Fade2Stored, FadeFromStored, [&] { animation(10); });
}
