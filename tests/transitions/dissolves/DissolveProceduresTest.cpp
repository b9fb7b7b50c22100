// The four dissolves against the host: both ends of every run, the pixels a level shows, the mask drawn
// from the shared generator, the source of every text, and the stored runs' frames.
#include "core/Random.h"
#include "run/StoredTransition.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/dissolves/DissolveLevels.h"
#include "transitions/dissolves/Dissolves.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::solid;
using lvtest::subset;

namespace {

// Each pixel of a mixed frame is either the frame's own or the source's; the set showing the source.
std::vector<bool> showing(const RgbPlanes& f, const RgbPlanes& mine, const RgbPlanes& source) {
    std::vector<bool> out;
    for (size_t p = 0; p < f.R.size(); ++p) {
        const bool isSource = f.R.px[p] == source.R.px[p] && f.G.px[p] == source.G.px[p] && f.B.px[p] == source.B.px[p];
        const bool isOwn = f.R.px[p] == mine.R.px[p] && f.G.px[p] == mine.G.px[p] && f.B.px[p] == mine.B.px[p];
        EXPECT_TRUE(isSource != isOwn) << "pixel " << p << " is neither the frame's nor the source's";
        out.push_back(isSource);
    }
    return out;
}

}  // namespace

class DissolveProceduresTest : public lvtest::TransitionTest {
protected:
    DissolveProceduresTest() : TransitionTest(15, 11, {200, 100, 50}) {}
    void expectSwapUnchanged() {
        EXPECT_EQ(host->model().swap(quorvelle::Channel::R), ColorPlane(W, H, 200));
        EXPECT_EQ(host->model().swap(quorvelle::Channel::G), ColorPlane(W, H, 100));
        EXPECT_EQ(host->model().swap(quorvelle::Channel::B), ColorPlane(W, H, 50));
    }
};

TEST_F(DissolveProceduresTest, DissolveToShowsMoreOfTheSourceOnEveryFrame) {
    animation(5);
    int32_t first = 0, last = 3;  // levels 0, 85, 171, 256
    DissolveTo({first, last, "Swap"});
    EXPECT_EQ(frame(0), own(0));
    const auto s1 = showing(frame(1), own(1), swap());
    const auto s2 = showing(frame(2), own(2), swap());
    EXPECT_TRUE(subset(s1, s2)) << "a pixel that shows the source keeps showing it";
    EXPECT_EQ(frame(3), swap());
    EXPECT_EQ(frame(4), own(4));
    expectSwapUnchanged();
}

TEST_F(DissolveProceduresTest, DissolveFromDrawsItsMaskColumnsFirstFromTheClockStart) {
    // With the clock held, the mask is the generator's sequence from that start, x in the outer loop:
    // frame 1 of 0..2 (level 128) shows the source exactly where the mask is below 128.
    animation(3);
    Random::start(2024);
    const ColorPlane mask = dissolves::drawnMask(W, H);
    {
        Random::FixedClock clock(2024);
        int32_t first = 0, last = 2;
        DissolveFrom({first, last, "Swap"});
    }
    EXPECT_EQ(frame(0), swap());
    EXPECT_EQ(frame(2), own(2));
    const RgbPlanes f1 = frame(1);
    int shown = 0;
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            const bool source = mask.at(x, y) < 128;
            shown += source;
            EXPECT_EQ(f1.R.at(x, y), source ? 200 : 11) << x << "," << y;
            EXPECT_EQ(f1.B.at(x, y), source ? 50 : 13) << x << "," << y;
        }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, (W + 1) * (H + 1));
    expectSwapUnchanged();
}

TEST_F(DissolveProceduresTest, EachSourceTextIsTheLastFrameOfDissolveTo) {
    struct Case {
        const char* text;
        int r, g, b;
    };
    // frame 2 holds 21, 22, 23
    const Case cases[] = {
        {"Swap", 200, 100, 50},
        {"Primary Color", 0x11, 0x22, 0x33},
        {"GreyScale", 22, 22, 22},
        {"Negative", 234, 233, 232},
        {"Red Channel", 21, 0, 0},
        {"Green Channel", 0, 22, 0},
        {"Blue Channel", 0, 0, 23},
        {"Red & Green Channels", 21, 22, 0},
        {"Red & Blue Channels", 21, 0, 23},
        {"Green & Blue Channels", 0, 22, 23},
        {"Brightness", 21, 22, 23},  // no dissolve source: every frame written back unchanged
    };
    for (const Case& c : cases) {
        animation(3);
        host->setPrimaryColor(0x332211);
        int32_t first = 0, last = 2;
        DissolveTo({first, last, c.text});
        EXPECT_EQ(frame(0), own(0)) << c.text;
        EXPECT_EQ(frame(2), solid(W, H, c.r, c.g, c.b)) << c.text;
        expectSwapUnchanged();
    }
}

TEST_F(DissolveProceduresTest, PlainRunsRefreshBeforeTheStatusCloses) {
    animation(3);
    host->setRecording(true);
    int32_t first = 0, last = 2;
    DissolveFrom({first, last, "Primary Color"});
    const QStringList& calls = host->calls();
    EXPECT_EQ(calls.first(), "Quo_Lock");
    EXPECT_EQ(calls.mid(calls.size() - 4),
              (QStringList{"Quo_Refresh", "quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
    EXPECT_FALSE(calls.join(' ').contains("quo_status(")) << "no progress";
}

TEST_F(DissolveProceduresTest, Dissolve2StoredEndsOnTheSlotAndAppendsTheRest) {
    // T = 10, first 6, F = 6: frames 6..9 at levels 0, 85, 171, 256; stored 4 and 5 appended.
    animation(10);
    lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
    int32_t first = 6;
    int16_t slot = 0;
    Dissolve2Stored({first, slot});
    ASSERT_EQ(host->model().totalFrames(), 12);
    EXPECT_EQ(frame(6), own(6)) << "level 0 keeps every pixel";
    EXPECT_TRUE(subset(showing(frame(7), own(7), stored(1)), showing(frame(8), own(8), stored(2))));
    EXPECT_EQ(frame(9), stored(3));
    EXPECT_EQ(frame(10), stored(4));
    EXPECT_EQ(frame(11), stored(5));
}

TEST_F(DissolveProceduresTest, DissolveFromStoredStartsOnTheSlotAndEndsOnTheAnimation) {
    // last 2, F = 5: stored 0 and 1 in front; old frames 0..2 (now 2..4) at levels 256, 128, 0.
    animation(4);
    lvtest::writeSlot(tempDir.path(), 3, 5, W, H);
    int32_t last = 2;
    int16_t slot = 3;
    DissolveFromStored({last, slot});
    ASSERT_EQ(host->model().totalFrames(), 6);
    EXPECT_EQ(frame(0), stored(0));
    EXPECT_EQ(frame(1), stored(1));
    EXPECT_EQ(frame(2), stored(2));
    showing(frame(3), own(1), stored(3));
    EXPECT_EQ(frame(4), own(2));
    EXPECT_EQ(frame(5), own(3));
}

TEST_F(DissolveProceduresTest, StoredDissolvesRefuseARangeOutsideTheirBounds) {
    // T = 10, F = 8: To allows 2..6 (T - 4), From allows 2..7.
    expectStoredRangeGuard({{true, 6, true}, {true, 7, false}, {false, 1, false}, {false, 2, true}},
                           Dissolve2Stored, DissolveFromStored, [&] { animation(10); });
}
