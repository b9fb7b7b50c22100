// The sixteen pushes: where the source shows on every frame of each push, plain and stored, the ends of
// the range, the sources, the slot's frames added, and the host calls of a run.
#include "run/SourceKind.h"
#include "support/OverlayChecks.h"
#include "support/QtPrint.h"
#include "transitions/pushes/Pushes.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::Mixed;
using lvtest::regionIs;

namespace {

constexpr int32_t W = 9, H = 5;

// A push and where the source shows at steps 1 and 2 of 3, plain and stored alike: offsets rise 3, 6 (W)
// or 2, 3 (H), and fall 6, 3 or 3, 2 for the upward pushes.
struct PushCase {
    const char* name;
    bool to;
    PlainProcedure plain;
    StoredProcedure stored;
    Mixed source;
};

const PushCase kPushes[] = {
    {"Push2Left To", true, Push2LeftTo, Push2LeftToStored, {{7, 0, W, H}, {4, 0, W, H}, true}},
    {"Push2Left From", false, Push2LeftFrom, Push2LeftFromStored, {{0, 0, 6, H}, {0, 0, 3, H}, true}},
    {"Push2Right To", true, Push2RightTo, Push2RightToStored, {{0, 0, 2, H}, {0, 0, 5, H}, true}},
    {"Push2Right From", false, Push2RightFrom, Push2RightFromStored, {{3, 0, W, H}, {6, 0, W, H}, true}},
    {"PushUpward To", true, PushUpwardTo, PushUpwardToStored, {{0, 3, W, H}, {0, 2, W, H}, true}},
    {"PushUpward From", false, PushUpwardFrom, PushUpwardFromStored, {{0, 0, W, 2}, {0, 0, W, 1}, true}},
    {"PushDownward To", true, PushDownwardTo, PushDownwardToStored, {{0, 0, W, 1}, {0, 0, W, 2}, true}},
    {"PushDownward From", false, PushDownwardFrom, PushDownwardFromStored, {{0, 2, W, H}, {0, 3, W, H}, true}},
};

}  // namespace

class PushProceduresTest : public lvtest::OverlayTest {};

TEST_F(PushProceduresTest, EveryPushCarriesTheSourceInAcrossTheRange) {
    for (const PushCase& c : kPushes) {
        expectPlain(c.name, c.plain, c.to, c.source);
        expectStored(std::string(c.name) + "Stored", c.stored, c.to, c.source);
    }
}

TEST_F(PushProceduresTest, HalfWayOverThreeFramesAndFromAStartPastFrameZero) {
    // Widths 5 and 7 (highest indices): the middle frame is pushed 2 and 4 columns (2.5 and 3.5 rounded).
    for (const int32_t w : {5, 7}) {
        W = w;
        animation(5);
        Push2RightTo(PlainCall{2, 4, kSwap});
        const int32_t offset = w == 5 ? 2 : 4;
        EXPECT_EQ(frame(2), own(2)) << w;
        EXPECT_TRUE(regionIs(frame(3), {0, 0, offset - 1, H}, swap(), own(3))) << w;
        EXPECT_EQ(frame(4), swap()) << w;
    }
}

TEST_F(PushProceduresTest, PrimaryColourIsAFlatFillAndAnyOtherTextTheSwapBuffer) {
    expectSourceTexts(PushUpwardFrom);
}

TEST_F(PushProceduresTest, HostCallsOfAPlainRun) {
    // The upward and downward pushes visit both ends (one of them rewritten as it was); the others one.
    animation(4);
    host->setRecording(true);
    const struct {
        PlainProcedure p;
        int from, to;
    } cases[] = {{Push2LeftTo, 2, 3}, {Push2RightFrom, 1, 2}, {PushUpwardTo, 1, 3}, {PushDownwardFrom, 1, 3}};
    for (const auto& c : cases) {
        host->clearCalls();
        c.p(PlainCall(1, 3, kSwap));
        EXPECT_EQ(host->calls(), plainCalls(c.from, c.to));
    }
}

TEST_F(PushProceduresTest, StoredRunsAddTheSlotsOtherFrames) {
    // From with e = 2 and F = 10: seven stored frames in front, stored 7..9 pushed over frames 0..2.
    animation(6);
    lvtest::writeSlot(tempDir.path(), 0, 10, W, H);
    Push2LeftFromStored({2, 0});
    ASSERT_EQ(host->model().totalFrames(), 13);
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
    EXPECT_TRUE(regionIs(frame(8), {0, 0, 5, H}, stored(8), own(1)));  // pushed 4 columns (4.5) to the left
    for (int i = 9; i <= 12; ++i) EXPECT_EQ(frame(i), own(i - 7)) << i;

    // To from s = T - 3: only frame T - 2 is pushed, half way; the slot's frames 3 and 4 are appended.
    animation(6);
    lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
    PushDownwardToStored({3, 0});
    ASSERT_EQ(host->model().totalFrames(), 8);
    EXPECT_EQ(frame(3), own(3));
    EXPECT_TRUE(regionIs(frame(4), {0, 0, W, 1}, stored(1), own(4)));  // 2.5 rounds to 2: rows 0..1
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i - 3)) << i;
}

TEST_F(PushProceduresTest, AStoredRangeTheSlotCannotServeIsRefused) {
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           PushUpwardToStored, PushDownwardFromStored, [this] { animation(10); });
}
