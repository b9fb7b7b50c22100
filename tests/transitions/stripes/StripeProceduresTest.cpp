// The twelve stripe and weave procedures: the positions each frame gets, the ends of the range, the sizes,
// the sources, the stored walks and the host calls of a run.
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stripes/StripeChecks.h"
#include "transitions/stripes/StripePosition.h"
#include "transitions/stripes/Stripes.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::striped;

// position computes n / span as a double first and then multiplies by travel, rounding halves to
// even. For example, 1/2 of 639 is 319.5, which gives 320, and 1/2 of 641 is 320.5, which also
// gives 320.
TEST(StripePosition, TheQuotientComesFirstAndHalvesGoToEven) {
    const struct {
        int32_t n, span, travel, position;
    } cases[] = {
        {1, 2, 639, 320}, {1, 2, 641, 320}, {1, 2, 479, 240},  // 319.5, 320.5, 239.5
        {0, 2, 639, 0},   {2, 2, 639, 639},                     // the two ends
        {1, 4, 98, 24},   {2, 4, 98, 49},   {3, 4, 98, 74},    // 24.5, 49, 73.5
        {7, 10, 45, 31},  // 0.7 x 45 = 31.499999999999996; 7 x 45 / 10 would give 31.5 and 32
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripes::position(c.n, c.span, c.travel), c.position) << c.n << "/" << c.span << " of " << c.travel;
}

class StripeProceduresTest : public lvtest::TransitionTest {
protected:
    StripeProceduresTest() : TransitionTest(63, 47, {250, 240, 230}) {}

    // The plain run over first..last as the dialog's lists give it, with the dialog's stripe sizes.
    static void runPlain(PlainProcedure p, int32_t first, int32_t last, const QString& source, int16_t hSize = 2,
                         int16_t vSize = 2) {
        // The stripe sizes are stored doubled, so the default 2 means one pixel.
        PlainCall call{first, last, source};
        call.snapshot.own = StripeSizeSettings{.HSize = hSize, .VSize = vSize};
        p(call);
    }
    // The expected Negative source for frame i: each channel is 255 minus 10i+1, 10i+2 or 10i+3.
    // For example, frame 1 gives (244, 243, 242).
    RgbPlanes negative(int i) const { return solid(255 - (10 * i + 1), 255 - (10 * i + 2), 255 - (10 * i + 3)); }
    RgbPlanes solid(int r, int g, int b) const { return lvtest::solid(W, H, r, g, b); }
};

// W and H replace the fixture's picture size for the case. In the expected stripe calls, those
// marked 1 take positions across W and those marked 2 take positions down H.
struct ToCase {
    const char* name;
    PlainProcedure proc;
    int32_t W, H;
    lvtest::StripeCall middle;  // frame s + 1 of s..s+2
};

TEST_F(StripeProceduresTest, ToMixesFromTheFrameAfterTheFirstToTheSourceAtTheLast) {
    const ToCase cases[] = {
        {"HStripesTo W = 639", HStripesTo, 639, 3, {2, 320, 1}},
        {"HStripesTo W = 641", HStripesTo, 641, 3, {2, 320, 1}},
        {"VStripesTo H = 479", VStripesTo, 3, 479, {2, 240, 2}},
    };
    for (const ToCase& c : cases) {
        // The size is set before animation(5) so that the frames and the swap picture are built at
        // that size.
        W = c.W;
        H = c.H;
        animation(5);
        // Over 1..3, frame 1 stays its own, frame 2 is mixed at the half-way position, and frame 3
        // is the source.
        runPlain(c.proc, 1, 3, kSwap);
        EXPECT_EQ(frame(1), own(1)) << c.name << ": frame s untouched";
        EXPECT_EQ(frame(2), striped(own(2), swap(), {c.middle})) << c.name;
        EXPECT_EQ(frame(3), swap()) << c.name;
        EXPECT_EQ(frame(4), own(4)) << c.name;
    }
}

TEST_F(StripeProceduresTest, FromStartsOnTheSourceAndLeavesTheLastFrame) {
    // e - s = 4 over W = 98: positions 0, 24, 49, 74; every frame laid over the same swap picture.
    W = 98;
    animation(6);
    runPlain(HStripesFrom, 0, 4, kSwap);
    const int32_t positions[] = {0, 24, 49, 74};
    // Frames 0..3 each use position(i, 4, 98). Frame 1 gives 24.5, rounded to 24, and frame 3
    // gives 73.5, rounded to 74.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(i), striped(swap(), own(i), {{2, positions[i], 1}})) << i;
    EXPECT_EQ(frame(0), swap()) << "the source unmixed";
    EXPECT_EQ(frame(4), own(4)) << "frame e untouched";
    // A From run only reads the swap buffer; it does not write it.
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), ColorPlane(W, H, 250));
}

TEST_F(StripeProceduresTest, AWeaveLaysTheVerticalStripesAndThenTheHorizontalOnesWithTheirOwnSizes) {
    // W = 63, H = 47 over 0..2: frame 1 at 32 (31.5) across and 24 (23.5) down; HSize 2, VSize 8.
    animation(4);
    runPlain(WeaveTo, 0, 2, kSwap, 2, 8);
    EXPECT_EQ(frame(1), striped(own(1), swap(), {{8, 24, 2}, {2, 32, 1}}));
    // Swapping the two sizes changes the frame, so each layer reads its own size.
    EXPECT_NE(frame(1), striped(own(1), swap(), {{2, 24, 2}, {8, 32, 1}}));
    EXPECT_EQ(frame(2), swap());

    animation(4);
    runPlain(WeaveFrom, 0, 2, kSwap, 2, 8);
    EXPECT_EQ(frame(0), swap()) << "both calls at position 0";
    EXPECT_EQ(frame(1), striped(swap(), own(1), {{8, 24, 2}, {2, 32, 1}}));
    EXPECT_EQ(frame(2), own(2));

    // An H run reads only HSize, a V run only VSize.
    animation(4);
    // HSize 6 is used and VSize 8 is ignored. The V run below uses 8 and ignores 6.
    runPlain(HStripesTo, 0, 2, kSwap, 6, 8);
    EXPECT_EQ(frame(1), striped(own(1), swap(), {{6, 32, 1}}));
    animation(4);
    runPlain(VStripesFrom, 0, 2, kSwap, 6, 8);
    EXPECT_EQ(frame(1), striped(swap(), own(1), {{8, 24, 2}}));
}

TEST_F(StripeProceduresTest, SourcesAreTheSwapTheColourInItOrEachFramesOwnFilteredCopy) {
    // Red is in the low byte: this is 64 red, 128 green and 255 blue.
    host->setPrimaryColor(64 + 128 * 256 + 255 * 65536);
    animation(4);
    runPlain(HStripesTo, 0, 2, kPrimaryColor);
    EXPECT_EQ(frame(2), solid(64, 128, 255)) << "column W and row H included";
    EXPECT_EQ(frame(1), striped(own(1), solid(64, 128, 255), {{2, 32, 1}}));
    EXPECT_EQ(host->model().swap(quorvelle::Channel::B), ColorPlane(W, H, 230)) << "the swap buffer only read";

    animation(4);
    runPlain(VStripesTo, 0, 2, kNegative);
    EXPECT_EQ(frame(1), striped(own(1), negative(1), {{2, 24, 2}}));
    EXPECT_EQ(frame(2), negative(2));

    animation(4);
    runPlain(HStripesFrom, 0, 2, kNegative);
    EXPECT_EQ(frame(0), negative(0));
    EXPECT_EQ(frame(1), striped(negative(1), own(1), {{2, 32, 1}}));

    animation(4);
    runPlain(WeaveTo, 0, 2, kRedGreenChannels);
    RgbPlanes filtered = own(2);
    // The expected frame runs frame 2 through the same kernel call the source uses.
    kern::MixBufferChannels(filtered.R.data(), filtered.G.data(), filtered.B.data(), 0, 4, W, H);
    EXPECT_EQ(frame(2), filtered);

    // A text that names no source leaves the swap copy as the source.
    animation(4);
    runPlain(HStripesTo, 0, 2, "swap");
    EXPECT_EQ(frame(2), swap());
}

TEST_F(StripeProceduresTest, HostCallsOfAPlainRun) {
    // Locked first; no progress, yet the status display closed.
    animation(5);
    host->setRecording(true);
    runPlain(WeaveFrom, 1, 3, kSwap);
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    // Frames s to e - 1 (1 and 2) each get a goto and three buffer writes. Frame 3 is never
    // visited.
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    expected << "Quo_GotoFrame(1)" << set << "Quo_GotoFrame(2)" << set;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(StripeProceduresTest, ToStoredMixesFromTheFrameAfterTheFirstAndAppendsTheRest) {
    // T = 10, s = 5, F = 8, W = 98: frames 5..9 with stored 0..4 at 0 (no call), 24, 49, 74, 98; stored 5..7
    // appended: 13 frames.
    W = 98;
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 8, W, H);
    // Starts at frame 5 with slot 0 and the default one-pixel sizes.
    HStripes2Stored({5, 0});
    // The three stored frames left after the five used (5..7) are appended: 10 + 3 = 13.
    ASSERT_EQ(host->model().totalFrames(), 13);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(frame(i), own(i)) << i;
    EXPECT_EQ(frame(6), striped(own(6), stored(1), {{2, 24, 1}}));
    EXPECT_EQ(frame(7), striped(own(7), stored(2), {{2, 49, 1}}));
    EXPECT_EQ(frame(8), striped(own(8), stored(3), {{2, 74, 1}}));
    for (int i = 9; i <= 12; ++i) EXPECT_EQ(frame(i), stored(i - 5)) << i;
}

TEST_F(StripeProceduresTest, FromStoredInsertsTheHeadAndEndsOnTheFramesOwnPicture) {
    // F = 10, e = 2, H = 47: stored 0..6 inserted; frame 7 is stored 7 unmixed; frame 8 the animation's
    // frame 1 at 24 (23.5) over stored 8; frame 9 its frame 2 whole.
    animation(10);
    lvtest::writeSlot(tempDir.path(), 3, 10, W, H);
    // VSize 4 with the default HSize 2 gives the layers {4, 24, 2} and {2, 32, 1} on frame 8.
    const RunSnapshot sizes{.own = StripeSizeSettings{.VSize = 4}};
    WeaveFromStored({2, 3, sizes});
    // Seven stored frames (0..6) are inserted before the ten: 10 + 7 = 17.
    ASSERT_EQ(host->model().totalFrames(), 17);
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
    EXPECT_EQ(frame(8), striped(stored(8), own(1), {{4, 24, 2}, {2, 32, 1}}));
    EXPECT_EQ(frame(9), own(2));
    for (int i = 10; i <= 16; ++i) EXPECT_EQ(frame(i), own(i - 7)) << i;
}

TEST_F(StripeProceduresTest, StoredRunsLockAfterTheSlotAndShowNoProgress) {
    animation(6);
    lvtest::writeSlot(tempDir.path(), 1, 6, 40, 30);  // another size: resampled
    host->setRecording(true);
    // From frame 3 over six frames, three stored frames are appended: 6 + 3 = 9.
    VStripes2Stored({3, 1});
    const QStringList calls = host->calls();
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(3)"}));
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
    // No status-progress call appears anywhere in the run.
    EXPECT_FALSE(calls.join(' ').contains("quo_status("));
    ASSERT_EQ(host->model().totalFrames(), 9);
    RgbPlanes fitted(W, H);
    // The last appended frame is stored frame 5, resampled from 40 by 30 with the same kernel.
    const RgbPlanes raw = lvtest::storedFrame(40, 30, 5);
    kern::ResizeBuffer(fitted.R.data(), fitted.G.data(), fitted.B.data(), raw.R.data(), raw.G.data(), raw.B.data(),
                       W, H, 40, 30);
    EXPECT_EQ(frame(8), fitted);
}

TEST_F(StripeProceduresTest, AStoredRangeTheSlotCannotServeChangesNothing) {
    // T = 10, F = 8: To from 2 .. 7, From to 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           Weave2Stored, HStripesFromStored, [this] { animation(10); });
}
