// The six block-outs against the host: both ends of every run, blocks that stay shown, the number of blocks
// each frame shows, the size refusal, the generator's start, and the stored runs' frames and calls.
#include "core/Random.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/blockout/BlockOut.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::solid;
using lvtest::subset;

namespace {

// Compares all three colour planes at one pixel, so a match means the whole colour agrees and not
// just one channel.
bool pixelIs(const RgbPlanes& f, int x, int y, const RgbPlanes& p) {
    return f.R.at(x, y) == p.R.at(x, y) && f.G.at(x, y) == p.G.at(x, y) && f.B.at(x, y) == p.B.at(x, y);
}

// Which pixels show the source; every pixel must be the frame's own or the source's.
std::vector<bool> showing(const RgbPlanes& f, const RgbPlanes& mine, const RgbPlanes& source) {
    // One flag per pixel, pushed in row-major order. Two results from frames of the same size can
    // be compared index by index with subset().
    std::vector<bool> out;
    // Both loops run up to H() and W() inclusive, which covers every pixel for planes whose H()
    // and W() are last indices. An earlier test in this file describes 105 x 105 pixels as R 104.
    for (int y = 0; y <= f.H(); ++y)
        for (int x = 0; x <= f.W(); ++x) {
            const bool s = pixelIs(f, x, y, source);
            // Any pixel that matches neither picture fails here with its coordinates. A block-out
            // may only ever copy whole pixels from one side or the other.
            EXPECT_TRUE(s || pixelIs(f, x, y, mine)) << x << "," << y;
            out.push_back(s);
        }
    return out;
}

}  // namespace

// W and H are reassigned by each animation() call, so a single test can rebuild the host at
// several sizes in turn.
class BlockOutProceduresTest : public lvtest::TransitionTest {
protected:
    BlockOutProceduresTest() : TransitionTest(10, 10, {}) {}  // no colour: swap() is patterned
    void animation(int32_t w, int32_t h, int frames) {
        W = w;
        H = h;
        TransitionTest::animation(frames);
        // The host colour 0x332211 is read as red 0x11, green 0x22 and blue 0x33. That is the
        // picture colour() builds and the one the Color runs are compared against.
        host->setPrimaryColor(0x332211);
    }
    RgbPlanes colour() const { return solid(W, H, 0x11, 0x22, 0x33); }
    RgbPlanes swap() const override { return lvtest::patterned(W, H); }
};

TEST_F(BlockOutProceduresTest, ToRunsGrowTheSourceBlockByBlockFromTheUntouchedFirstFrame) {
    for (bool useSwap : {false, true}) {
        animation(10, 10, 10);
        const RgbPlanes source = useSwap ? swap() : colour();
        // Both passes run over frames 3..8. The Swap pass uses the patterned swap buffer as its
        // source, and the Color pass uses the solid primary colour.
        useSwap ? BlockOut2Swap(PlainCall(3, 8, kSwap)) : BlockOut2Color(PlainCall(3, 8, kPrimaryColor));
        // A To run leaves the first frame of its range as it was.
        EXPECT_EQ(frame(3), own(3));
        EXPECT_EQ(frame(8), source) << "the last frame is wholly the source";
        std::vector<bool> before = showing(frame(3), own(3), source);
        for (int i = 4; i <= 8; ++i) {
            const auto now = showing(frame(i), own(i), source);
            // subset(before, now) holds when every pixel showing the source in the earlier frame
            // also shows it in the later one. So the shown area only grows.
            EXPECT_TRUE(subset(before, now)) << "a block once shown stays shown, frame " << i;
            before = now;
        }
        // Frames outside 3..8 are left untouched.
        for (int i : {0, 1, 2, 9}) EXPECT_EQ(frame(i), own(i));
        // Only the red plane of the swap buffer is compared after the run.
        EXPECT_EQ(host->model().swap(quorvelle::Channel::R), swap().R) << "the swap buffer is only read";
    }
}

TEST_F(BlockOutProceduresTest, FromRunsStartWhollyTheSourceAndGiveTheFramesBack) {
    for (bool useSwap : {false, true}) {
        animation(10, 10, 10);
        const RgbPlanes source = useSwap ? swap() : colour();
        useSwap ? BlockOutFromSwap(PlainCall(3, 8, kSwap))
                : BlockOutFromColor(PlainCall(3, 8, kPrimaryColor));
        EXPECT_EQ(frame(3), source);
        EXPECT_EQ(frame(8), own(8));
        std::vector<bool> before = showing(frame(3), own(3), source);
        for (int i = 4; i <= 8; ++i) {
            const auto now = showing(frame(i), own(i), source);
            // The arguments are the other way round from the To test, so here the shown area can
            // only shrink from frame to frame.
            EXPECT_TRUE(subset(now, before)) << "a block once given back stays the frame's, frame " << i;
            before = now;
        }
    }
}

TEST_F(BlockOutProceduresTest, EachFrameShowsTheBlocksOfEveryCellMarkedBeforeIt) {
    // 105 x 105 pixels (R 104), span 10: blocks of 10 at 0, 10, .., 100, every one of the 11 x 11 cells
    // visible; frame j marks 2j + 1 cells before it paints, so from frame 1 on To frame j shows (j + 1)^2
    // blocks and From frame j the other 121 - (j + 1)^2.
    auto blocksShown = [&](const RgbPlanes& f) {
        // Each block is sampled at (x + 2, y + 2). That point lies inside its own 10-pixel block
        // and clear of its neighbours.
        int n = 0;
        for (int y = 0; y <= 100; y += 10)
            for (int x = 0; x <= 100; x += 10) n += pixelIs(f, x + 2, y + 2, colour());  // only its own block reaches it
        return n;
    };
    animation(104, 104, 11);
    BlockOut2Color(PlainCall(0, 10, kPrimaryColor));
    // Frame 0 is the untouched start of the range, so no blocks are shown yet.
    EXPECT_EQ(blocksShown(frame(0)), 0);
    for (int j = 1; j <= 9; ++j) EXPECT_EQ(blocksShown(frame(j)), (j + 1) * (j + 1)) << "To frame " << j;
    // The last frame shows all 11 x 11 blocks.
    EXPECT_EQ(blocksShown(frame(10)), 121);

    animation(104, 104, 11);
    BlockOutFromColor(PlainCall(0, 10, kPrimaryColor));
    EXPECT_EQ(blocksShown(frame(0)), 121);
    for (int j = 1; j <= 9; ++j) EXPECT_EQ(blocksShown(frame(j)), 121 - (j + 1) * (j + 1)) << "From frame " << j;
    EXPECT_EQ(blocksShown(frame(10)), 0);
}

TEST_F(BlockOutProceduresTest, TheOrderComesFromTheClock) {
    auto run = [&](std::optional<uint64_t> clock) {
        animation(104, 104, 11);
        // A fixed clock reading seeds the order. It is cleared straight after, so later runs go
        // back to the real clock.
        Random::fixClock(clock);
        BlockOut2Color(PlainCall(0, 10, kPrimaryColor));
        Random::fixClock(std::nullopt);
        return frame(5);
    };
    EXPECT_EQ(run(31), run(31)) << "the same start gives the same blocks";
    // With no fixed reading, two successive runs start from different clock values, so frame 5
    // differs between them.
    EXPECT_NE(run(std::nullopt), run(std::nullopt)) << "two runs from the clock give different blocks";
}

TEST_F(BlockOutProceduresTest, AFrameTooSmallForTheRangeIsRefusedBeforeTheLock) {
    // 2 x 2 pixels (W = H = 1), span 4: R 1, block nearest(0.25) = 0.
    animation(1, 1, 5);
    host->setRecording(true);
    BlockOut2Swap(PlainCall(0, 4, kSwap));
    EXPECT_EQ(ui.messages, QStringList{"Too many frames for this image size!"});
    // The message box is the only recorded call, so the size check happens before Quo_Lock and
    // before the pointer changes.
    EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Too many frames for this image size!)"}) << "no lock";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(i), own(i));
}

TEST_F(BlockOutProceduresTest, PlainRunsReportTheirPlaceInTheRangeAndCloseWithStatusZero) {
    animation(10, 10, 8);
    host->setRecording(true);
    BlockOut2Color(PlainCall(2, 6, kPrimaryColor));
    QStringList status;
    for (const QString& c : host->calls())
        if (c.startsWith("quo_status")) status << c;
    // For the range 2..6, frame i reports (i - 2) x 100 / 4, which gives 0, 25, 50, 75 and 100. A
    // final 0 is sent just before the status closes.
    EXPECT_EQ(status, (QStringList{"quo_status(0)", "quo_status(25)", "quo_status(50)", "quo_status(75)",
                                   "quo_status(100)", "quo_status(0)"}));
    const QStringList& calls = host->calls();
    EXPECT_EQ(calls.mid(calls.size() - 5),
              (QStringList{"Quo_Refresh", "quo_status(0)", "quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
    // A plain run begins by locking and then setting pointer 11.
    EXPECT_EQ(calls.mid(0, 2), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)"}));
}

TEST_F(BlockOutProceduresTest, BlockOut2StoredEndsOnTheSlotLocksTwiceAndContinuesTheSequence) {
    // T = 10, first 5, F = 8: frames 5..9 with stored 0..4, stored 5..7 appended.
    auto run = [&](uint64_t start) {
        animation(10, 10, 10);
        lvtest::writeSlot(tempDir.path(), 1, 8, W, H);
        host->setRecording(true);
        // The call log is cleared so that the counts below cover only this run, not the setup's
        // slot write.
        host->clearCalls();
        // Seeds the generator directly. The stored run draws from this state, as the second run
        // below confirms.
        Random::start(start);
        int32_t first = 5;
        int16_t slot = 1;
        BlockOut2Stored({first, slot});
        return frame(7);
    };
    const RgbPlanes once = run(77);
    // 10 host frames plus the 3 stored frames that are left after 0..4 are used up in the mix,
    // giving 13.
    ASSERT_EQ(host->model().totalFrames(), 13);
    EXPECT_EQ(frame(5), own(5));
    // The return value is discarded. Only the per-pixel expectation inside showing() matters here:
    // each pixel must be the old frame's or stored frame i - 5's.
    for (int i = 6; i <= 8; ++i) showing(frame(i), own(i), stored(i - 5));
    EXPECT_EQ(frame(9), stored(4));
    // The appended frames 10..12 are exact copies of stored frames 5..7.
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(frame(k + 5), stored(k));
    EXPECT_EQ(host->calls().count("Quo_Lock"), 2);
    EXPECT_EQ(host->calls().count("Quo_ChangePointer(11)"), 2);
    // Unlike a plain run, no Quo_Refresh call is recorded.
    EXPECT_FALSE(host->calls().contains("Quo_Refresh"));
    const QStringList& calls = host->calls();
    EXPECT_EQ(calls.mid(0, 4), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_Lock", "Quo_ChangePointer(11)"}));
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));

    Random::FixedClock clock(5);  // the clock plays no part: the run draws on from the generator's state
    // The clock is fixed at 5, yet seeding with 77 again still gives the same frame 7.
    EXPECT_EQ(run(77), once);
}

TEST_F(BlockOutProceduresTest, BlockOut2StoredTooSmallGivesTheHostBackUnchanged) {
    animation(1, 1, 10);
    lvtest::writeSlot(tempDir.path(), 0, 8, 1, 1);
    int32_t first = 5;
    int16_t slot = 0;
    host->setRecording(true);
    BlockOut2Stored({first, slot});
    EXPECT_EQ(ui.messages, QStringList{"Too many frames for this image size!"});
    // No stored frames are appended after the refusal.
    EXPECT_EQ(host->model().totalFrames(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(i), own(i));
    // Here the refusal comes after the lock, unlike the plain runs. Pointer and lock are still
    // handed back.
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)",
                                          "Quo_MessageBox(Too many frames for this image size!)",
                                          "Quo_RestorePointer", "Quo_Unlock"}))
        << "locked once, given back without a status display to close";
}

TEST_F(BlockOutProceduresTest, BlockOutFromStoredAddsTheHeadFirstAndRunsWithoutTheLock) {
    // F = 8, last 4, T = 6: N = 3; stored 0..2 in front, old frames 0..4 (now 3..7) with stored 3..7.
    animation(10, 10, 6);
    lvtest::writeSlot(tempDir.path(), 2, 8, W, H);
    host->setRecording(true);
    int32_t last = 4;
    int16_t slot = 2;
    BlockOutFromStored({last, slot});
    // The 6 host frames plus the N = 3 stored frames put in front give 9.
    ASSERT_EQ(host->model().totalFrames(), 9);
    // Frame 3 is old frame 0, which is wholly stored frame 3 at the start of the From mix.
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(frame(k), stored(k)) << "frame " << k;
    // Frames 4..6 mix old frames 1..3 with stored frames 4..6.
    for (int i = 4; i <= 6; ++i) showing(frame(i), own(i - 3), stored(i));
    EXPECT_EQ(frame(7), own(4));
    EXPECT_EQ(frame(8), own(5));

    const QStringList& calls = host->calls();
    const QStringList head{"Quo_GotoFrame(0)", "Quo_InsertFrame(0)", "Quo_GotoFrame(0)"};
    // Each of the three insertions goes to frame 0 both before and after inserting.
    EXPECT_EQ(calls.mid(0, 9), head + head + head) << "three copies of frame 0 put in front first";
    EXPECT_FALSE(calls.contains("Quo_Lock"));
    EXPECT_FALSE(calls.contains("quo_StatusClose"));
    EXPECT_TRUE(calls.contains("quo_status(75)"));
    // The status is still shown because no quo_StatusClose call was made.
    EXPECT_TRUE(host->statusShown()) << "the progress stays shown after a run that ends";
    // The run ends on the last frame, 8, with the scrub bar set to it and a refresh.
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"Quo_GotoFrame(8)", "Quo_ShowScrub(8, 8)", "Quo_Refresh"}));
}

TEST_F(BlockOutProceduresTest, BlockOutFromStoredStartsTheGeneratorFromTheClock) {
    // Whatever state the generator was left in, the same clock reading gives the same blocks.
    auto run = [&](uint64_t before, uint64_t now) {
        animation(10, 10, 6);
        lvtest::writeSlot(tempDir.path(), 2, 8, W, H);
        Random::start(before);
        Random::FixedClock clock(now);
        int32_t last = 4;
        int16_t slot = 2;
        BlockOutFromStored({last, slot});
        return frame(5);
    };
    // The generator's earlier state differs but the clock reading is the same, so the frames
    // match.
    EXPECT_EQ(run(1, 123), run(2, 123));
    // A different clock reading changes the order of the blocks.
    EXPECT_NE(run(1, 123), run(1, 124));
}

TEST_F(BlockOutProceduresTest, BlockOutFromStoredFailingPartWayClosesTheStatusItShowed) {
    // A run that ends leaves its progress shown; one that fails after reporting some closes it.
    animation(10, 10, 6);
    lvtest::writeSlot(tempDir.path(), 2, 8, W, H);
    // The view's Status member fails on its second call, so the run throws after progress has
    // already been shown.
    lvtest::FailingView view(lvtest::FailingView::Member::Status, 2);
    host->setView(&view);
    int32_t last = 4;
    int16_t slot = 2;
    EXPECT_THROW(BlockOutFromStored({last, slot}), quorvelle::HostError);
    // The view is detached before it goes out of scope, because the host was given its address.
    host->setView(nullptr);
    EXPECT_EQ(view.calls, 2);
    // After the failure the status is closed, the lock is released and the busy pointer is gone.
    EXPECT_FALSE(host->statusShown());
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
}

TEST_F(BlockOutProceduresTest, BlockOutFromStoredRefusesATooSmallPicture) {
    // 10 x 10 pixels (W = H = 9), last 19: s = 9 / 20 = 0.45, a step of 0.
    animation(9, 9, 20);
    lvtest::writeSlot(tempDir.path(), 0, 24, 9, 9);
    const int32_t last = 19;
    const int16_t slot = 0;
    BlockOutFromStored({last, slot});
    EXPECT_EQ(ui.messages, QStringList{"Too many frames for this image size!"});
    // The refusal leaves all 20 frames unchanged and adds none from the slot.
    EXPECT_EQ(host->model().totalFrames(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(frame(i), own(i));
}

TEST_F(BlockOutProceduresTest, StoredRunsRefuseARangeOutsideTheBlockOutBounds) {
    // T = 10, F = 8: To allows 2..5 (T - 5), From allows 4..7; outside them nothing is locked or changed.
    expectStoredRangeGuard({{true, 1, false}, {true, 5, true}, {true, 6, false}, {false, 3, false}, {false, 4, true}},
                           BlockOut2Stored, BlockOutFromStored, [&] { animation(10, 10, 10); });
}
