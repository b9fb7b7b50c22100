// The thirty-two slides: the offsets, where the moving picture lies on every frame of each slide, plain and
// stored, the ends of the range, the sources, the slot's frames added, and the host calls of a run.
#include "run/SourceKind.h"
#include "support/OverlayChecks.h"
#include "support/QtPrint.h"
#include "transitions/common/Overlay.h"
#include "transitions/slides/Slides.h"

#include <gtest/gtest.h>

using namespace lv;
using lv::overlay::Travel;
using lv::wipes::Box;
using lvtest::regionIs;

TEST(Overlay, AnOffsetIsTheShareFormedFirstTimesTheSizeRoundedHalvesToEven) {
    const struct {
        Travel travel;
        int32_t j, n, size, offset;
    } cases[] = {
        // Frames 11, 12, 13 of 10..14 over 99: a slide-in at 74.25, 49.5, 24.75; a slide-out the reverse.
        {Travel::Falling, 1, 4, 99, 74}, {Travel::Falling, 2, 4, 99, 50}, {Travel::Falling, 3, 4, 99, 25},
        {Travel::Rising, 1, 4, 99, 25},  {Travel::Rising, 2, 4, 99, 50},  {Travel::Rising, 3, 4, 99, 74},
        // Half way: 319.5 and 320.5 both give 320; a push over widths 5 and 7 gives 2 and 4.
        {Travel::Rising, 1, 2, 639, 320}, {Travel::Falling, 1, 2, 641, 320},
        {Travel::Rising, 1, 2, 5, 2},     {Travel::Rising, 1, 2, 7, 4},
        // The ends of a three-frame stored slide over 101: in 101, 50 (50.5), 0; out 0, 50, 101.
        {Travel::Falling, 0, 2, 101, 101}, {Travel::Falling, 1, 2, 101, 50}, {Travel::Falling, 2, 2, 101, 0},
        {Travel::Rising, 0, 2, 101, 0},    {Travel::Rising, 2, 2, 101, 101},
        // The quotient first: 7/10 x 45 = 31.499999999999996 and 7/12 x 210 = 122.50000000000001, where the
        // product first would give 31.5 and 122.5 and round the other way.
        {Travel::Falling, 3, 10, 45, 31}, {Travel::Rising, 7, 12, 210, 123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overlay::offset(c.travel, c.j, c.n, c.size), c.offset)
            << (c.travel == Travel::Rising ? "rising " : "falling ") << c.j << "/" << c.n << " of " << c.size;
}

namespace {

// A kind's procedures, in the kind list's order.
struct KindCase {
    const char* kind;
    PlainProcedure to, from;
    StoredProcedure toStored, fromStored;
};

const KindCase kKinds[] = {
    {"Slide In From Left", SlideInFromLeftTo, SlideInFromLeftFrom, SlideInFromLeftToStored, SlideInFromLeftFromStored},
    {"Slide Out To Left", SlideOut2LeftTo, SlideOut2LeftFrom, SlideOut2LeftToStored, SlideOut2LeftFromStored},
    {"Slide In From Right", SlideInFromRightTo, SlideInFromRightFrom, SlideInFromRightToStored,
     SlideInFromRightFromStored},
    {"Slide Out To Right", SlideOut2RightTo, SlideOut2RightFrom, SlideOut2RightToStored, SlideOut2RightFromStored},
    {"Slide In From Top", SlideInFromTopTo, SlideInFromTopFrom, SlideInFromTopToStored, SlideInFromTopFromStored},
    {"Slide Out To Top", SlideOut2TopTo, SlideOut2TopFrom, SlideOut2TopToStored, SlideOut2TopFromStored},
    {"Slide In From Bottom", SlideInFromBottomTo, SlideInFromBottomFrom, SlideInFromBottomToStored,
     SlideInFromBottomFromStored},
    {"Slide Out To Bottom", SlideOut2BottomTo, SlideOut2BottomFrom, SlideOut2BottomToStored,
     SlideOut2BottomFromStored},
};

}  // namespace

class SlideProceduresTest : public lvtest::OverlayTest {};

TEST_F(SlideProceduresTest, EveryPlainSlideMovesItsPictureAcrossTheRange) {
    for (int i = 0; i < 8; ++i) {
        const KindCase& k = kKinds[i];
        expectPlain(std::string(k.kind) + " To", k.to, true, moving(lvtest::kSlideSteps[i], true));
        expectPlain(std::string(k.kind) + " From", k.from, false, moving(lvtest::kSlideSteps[i], false));
    }
}

TEST_F(SlideProceduresTest, EveryStoredSlideMovesItsPictureAcrossTheRange) {
    for (int i = 0; i < 8; ++i) {
        const KindCase& k = kKinds[i];
        expectStored(std::string(k.kind) + " ToStored", k.toStored, true, moving(lvtest::kSlideSteps[i], true));
        expectStored(std::string(k.kind) + " FromStored", k.fromStored, false, moving(lvtest::kSlideSteps[i], false));
    }
}

TEST_F(SlideProceduresTest, OffsetsCountFromTheRangesFirstFrameAndASourceBaseIsFreshOnEachFrame) {
    // 100 x 2 pixels, frames 10..14.
    // Slide-in To: the source covers columns 0..25, 0..49, 0..74 of frames 11..13. Slide-out To: frames 11..13
    // keep columns 0..74, 0..49, 0..25 over the source; a base the earlier frames had written would show
    // them in the columns uncovered since.
    W = 99;
    H = 1;
    const struct {
        PlainProcedure p;
        bool sourceMoves;
        int32_t lastColumn[3];
    } cases[] = {{SlideInFromLeftTo, true, {25, 49, 74}}, {SlideOut2LeftTo, false, {74, 49, 25}}};
    for (const auto& c : cases) {
        animation(16);
        c.p(PlainCall{10, 14, kSwap});
        EXPECT_EQ(frame(10), own(10));
        for (int k = 0; k < 3; ++k) {
            const Box b{0, 0, c.lastColumn[k], H};
            if (c.sourceMoves) EXPECT_TRUE(regionIs(frame(11 + k), b, swap(), own(11 + k))) << 11 + k;
            else EXPECT_TRUE(regionIs(frame(11 + k), b, own(11 + k), swap())) << 11 + k;
        }
        EXPECT_EQ(frame(14), swap());
        EXPECT_EQ(frame(15), own(15));
    }
}

TEST_F(SlideProceduresTest, PrimaryColourIsAFlatFillAndAnyOtherTextTheSwapBuffer) {
    expectSourceTexts(SlideOut2RightFrom);
}

TEST_F(SlideProceduresTest, HostCallsOfAPlainRun) {
    // To leaves frame first unvisited, From frame last.
    animation(4);
    host->setRecording(true);
    SlideInFromTopTo(PlainCall(1, 3, kSwap));
    EXPECT_EQ(host->calls(), plainCalls(2, 3));
    host->clearCalls();
    SlideOut2BottomFrom(PlainCall(1, 3, kSwap));
    EXPECT_EQ(host->calls(), plainCalls(1, 2));
}

TEST_F(SlideProceduresTest, HostCallsOfAStoredRun) {
    // To: frame 0, then frame s before the mix and before the append. From: one insert per stored frame
    // put in front, then the mix.
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList end{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    animation(5);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    SlideOut2RightToStored({2, 0});  // T = 5, F = 4: frames 2..4 mixed, one appended
    QStringList to{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_GotoFrame(2)"};
    for (int i = 2; i <= 4; ++i) to << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    to << "Quo_GotoFrame(2)" << "Quo_GotoFrame(4)" << "Quo_InsertFrame(4)" << "Quo_GotoFrame(5)" << set << end;
    EXPECT_EQ(host->calls(), to);

    animation(5);
    host->clearCalls();
    SlideInFromTopFromStored({2, 0});  // F = 4, e = 2: one stored frame in front, frames 1..3 mixed
    QStringList from{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_GotoFrame(0)",
                     "Quo_InsertFrame(0)", "Quo_GotoFrame(0)"};
    from << set;
    for (int i = 1; i <= 3; ++i) from << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    EXPECT_EQ(host->calls(), from << end);
}

TEST_F(SlideProceduresTest, StoredRunsGrowTheAnimationByTheSlotsSurplus) {
    const struct {
        StoredProcedure p;
        bool to;
        int T, F, frame, frames;
    } cases[] = {
        {SlideInFromLeftToStored, true, 6, 4, 2, 6},      // s = T - F: nothing appended
        {SlideOut2TopToStored, true, 6, 9, 2, 11},        // T < F: s + F frames
        {SlideInFromRightFromStored, false, 6, 4, 3, 6},  // e = F - 1: nothing inserted
        {SlideOut2BottomFromStored, false, 6, 9, 3, 11},  // T + F - e - 1 frames
    };
    for (const auto& c : cases) {
        animation(c.T);
        lvtest::writeSlot(tempDir.path(), 0, c.F, W, H);
        c.p({c.frame, 0});
        EXPECT_EQ(host->model().totalFrames(), c.frames) << c.to << " " << c.F;
        if (c.to) EXPECT_EQ(frame(c.frames - 1), stored(c.F - 1)) << c.F;
        else EXPECT_EQ(frame(c.frames - 1), own(c.T - 1)) << c.F;
    }
}

TEST_F(SlideProceduresTest, ASlotOfAnotherSizeIsResampledToThePicture) {
    animation(6);
    lvtest::writeSlot(tempDir.path(), 1, 6, 40, 30);
    SlideOut2LeftToStored({2, 1});
    ASSERT_EQ(host->model().totalFrames(), 8);
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i - 2)) << i;
}

TEST_F(SlideProceduresTest, AStoredRangeTheSlotCannotServeIsRefused) {
    // T = 10, F = 8: To from 2 .. 7, From to 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           SlideInFromTopToStored, SlideOut2RightFromStored, [this] { animation(10); });
}
