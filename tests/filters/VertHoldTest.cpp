// The vertical hold: the push of every frame read from the kernel binding, the two ends of the range with
// and without the divider, and the host calls of a run.
#include "filters/FilterTestKit.h"
#include "filters/VertHold.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

void hold(int32_t first, int32_t last, int divider) {
    VerticalHold(RunSnapshot::forRange(first, last), {.divider = divider});
}

}  // namespace

class VertHoldTest : public lvtest::TransitionTest {
protected:
    VertHoldTest() : TransitionTest(3, 4, {0, 0, 0}) {}
};

TEST_F(VertHoldTest, OffsetsFallFromTheHeightToZero) {
    const struct {
        int32_t H, first, last;
        std::vector<int64_t> offsets;
    } cases[] = {
        {100, 0, 4, {100, 75, 50, 25, 0}},
        {99, 0, 2, {99, 50, 0}},  // 49.5 to the even 50
        {99, 0, 4, {99, 74, 50, 25, 0}},
        {99, 2, 4, {99, 50, 0}},  // the range's own place, not the frame number
    };
    for (const auto& c : cases) {
        H = c.H;
        animation(6);
        lvtest::KernelSpy spy;
        spy.watch<kern::PushOverlay>();
        hold(c.first, c.last, 0);
        EXPECT_EQ(spy.scalars("PushOverlay", 2), c.offsets) << c.H << " " << c.first << ".." << c.last;
        EXPECT_EQ(spy.scalars("PushOverlay", 3), std::vector<int64_t>(c.offsets.size(), 3));  // the upward push
        EXPECT_EQ(spy.scalars("PushOverlay", 1), std::vector<int64_t>(c.offsets.size(), c.H));
    }
}

TEST_F(VertHoldTest, TheQuotientComesBeforeTheProduct) {
    EXPECT_EQ(holdOffset(3, 0, 10, 45), 31);  // 0.7 * 45 is just below 31.5; 7 * 45 / 10 would give 32
    EXPECT_EQ(holdOffset(10, 0, 10, 45), 0);
}

// The first frame keeps its picture, the last shows the copy whole: the frame itself, or with the divider
// its first and last rows black over the whole width. The frame's own rows are not blackened.
TEST_F(VertHoldTest, TheEndsOfTheRange) {
    for (const int divider : {0, 1}) {
        const std::vector<RgbPlanes> frames(5, lvtest::patterned(W, H));
        host->model().newBuffer(W, H);
        host->model().load(frames[0], frames);
        hold(1, 3, divider);
        RgbPlanes last = lvtest::patterned(W, H);
        if (divider)
            for (int c = 0; c < 3; ++c)
                for (int32_t x = 0; x <= W; ++x) last[c].at(x, 0) = last[c].at(x, H) = 0;
        EXPECT_EQ(frame(0), frames[0]) << divider;
        EXPECT_EQ(frame(1), frames[1]) << divider;
        EXPECT_EQ(frame(3), last) << divider;
        EXPECT_EQ(frame(4), frames[4]) << divider;
        EXPECT_EQ(host->model().currentFrame(), 3) << divider;
    }
}

TEST_F(VertHoldTest, HostCallsOfARun) {
    animation(5);
    host->setRecording(true);
    hold(1, 3, 0);
    EXPECT_EQ(lvtest::around(host->calls()),
              (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(1)", "Quo_GotoFrame(2)",
                           "Quo_GotoFrame(3)", "Quo_SetProgress(0)", "Quo_RestorePointer", "Quo_Unlock"}));
}
