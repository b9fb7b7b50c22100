// The sixteen wipes on a 102 x 76 picture (W = 101, H = 75): the rectangle of every frame, both ends of the
// range, sources, progress and the host calls of a run.
#include "run/SourceKind.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/WipeRegions.h"
#include "transitions/common/WipeBox.h"
#include "transitions/wipes/Wipes.h"

#include <gtest/gtest.h>

using namespace lv;
using lv::wipes::Box;
using lvtest::kNoBox;
using lvtest::regionIs;
using lvtest::solid;

namespace {

// Half of W is 50.5 and half of H is 37.5, so the halfway tests land on exact halves.
constexpr int32_t W = 101, H = 75;
// This box spans from (0, 0) to (W, H). The last frame of each plain range expects it.
const Box kAll{0, 0, W, H};

using Plain = PlainProcedure;
using Stored = StoredProcedure;

}  // namespace

TEST(WipeGeometry, HalfwayEdgesRoundHalvesToEven) {
    using wipes::Side;
    // span 2, frame 1: 50.5 rounds to 50 and 37.5 to 38, also where the complement is taken.
    EXPECT_EQ(wipes::edge(Side::Right, Direction::To, 1, 2, W, H), 50);
    // Left To takes W minus the share. 101 − 50.5 is again a half, so it rounds to the even 50, as
    // Right does.
    EXPECT_EQ(wipes::edge(Side::Left, Direction::To, 1, 2, W, H), 50);
    EXPECT_EQ(wipes::edge(Side::Bottom, Direction::To, 1, 2, W, H), 38);
    EXPECT_EQ(wipes::edge(Side::Top, Direction::To, 1, 2, W, H), 38);
    // From takes (n − j)/n of the size. For 1 of 2 that is the same half, so it gives the same 50
    // and 38.
    EXPECT_EQ(wipes::edge(Side::Left, Direction::From, 1, 2, W, H), 50);
    EXPECT_EQ(wipes::edge(Side::Top, Direction::From, 1, 2, W, H), 38);
    // The ends: share 0 and 1.
    EXPECT_EQ(wipes::edge(Side::Right, Direction::To, 0, 4, W, H), 0);
    EXPECT_EQ(wipes::edge(Side::Top, Direction::To, 0, 4, W, H), H);
    // From at j = 0 takes (4 − 0)/4, the whole height.
    EXPECT_EQ(wipes::edge(Side::Top, Direction::From, 0, 4, W, H), H);
    // At j = n, From takes 0/4 of W.
    EXPECT_EQ(wipes::edge(Side::Left, Direction::From, 4, 4, W, H), 0);
    // The quotient comes first: 7/10 x 45 = 31.499999999999996 and 7/12 x 210 = 122.50000000000001, where
    // the product first would give 31.5 and 122.5 and round the other way.
    EXPECT_EQ(wipes::edge(Side::Right, Direction::To, 7, 10, 45, 45), 31);
    EXPECT_EQ(wipes::edge(Side::Bottom, Direction::To, 7, 12, 210, 210), 123);
    EXPECT_EQ(wipes::edge(Side::Right, Direction::To, 1, 2, 5, 5), 2);  // 2.5 rounds to 2
    EXPECT_EQ(wipes::edge(Side::Right, Direction::To, 1, 2, 7, 7), 4);  // 3.5 rounds to 4
}

TEST(WipeGeometry, LeftAndTopToSubtractTheShareWhileFromTakesItsOwnQuotient) {
    using wipes::Side;
    // 3 of 10 steps over 45: To gives 45 - 13.5 = 31.5, rounding to 32; From gives 7/10 x 45 =
    // 31.499999999999996, rounding to 31. 5 of 12 over 210: 122.5 to 122 against 122.50000000000001 to 123.
    const struct {
        Side side;
        Direction d;
        int32_t j, n, size, edge;
    } cases[] = {
        {Side::Left, Direction::To, 3, 10, 45, 32},    {Side::Left, Direction::From, 3, 10, 45, 31},
        {Side::Top, Direction::To, 3, 10, 45, 32},     {Side::Top, Direction::From, 3, 10, 45, 31},
        {Side::Left, Direction::To, 5, 12, 210, 122},  {Side::Left, Direction::From, 5, 12, 210, 123},
        {Side::Top, Direction::To, 7, 12, 210, 87},    {Side::Top, Direction::From, 7, 12, 210, 88},
    };
    // Both sizes get c.size, so Left reads it as a width and Top as a height. For Top 7 of 12 over
    // 210, To gives 210 − 122.50000000000001, just under 87.5, so 87; From's 5/12 × 210 comes to
    // 88.
    for (const auto& c : cases)
        EXPECT_EQ(wipes::edge(c.side, c.d, c.j, c.n, c.size, c.size), c.edge)
            << (c.side == Side::Left ? "Left" : "Top") << (c.d == Direction::To ? " To " : " From ") << c.j << "/"
            << c.n << " of " << c.size;
}

// The third argument gives the swap planes their colour. The plain-wipe test checks that the red
// plane keeps 250 after each run.
class WipeProceduresTest : public lvtest::TransitionTest {
protected:
    // ::W and ::H name this file's constants, not the W and H members the fixture inherits.
    WipeProceduresTest() : TransitionTest(::W, ::H, {250, 240, 230}) {}  // the geometry tests' picture
    // Loops call SetUp again so that each case starts from a fresh 4-frame animation.
    void SetUp() override { animation(4); }
    void runPlain(Plain p, int32_t first, int32_t last, const QString& source) {
        p(PlainCall(first, last, source));
    }
};

// LV_PROCEDURE_CASE fills both name and proc, so each failure message carries the wipe's name.
struct PlainCase {
    const char* name;
    Plain proc;
    bool to;
    Box boxes[3];  // frames 0, 1, 2 of the range 0..2: the source's box (To) or the frame's own box (From)
};

TEST_F(WipeProceduresTest, EveryPlainWipeBoxesItsRectangleIntoEachFrame) {
    // To frame 0 shows no source except under Top, whose box is the edge at H. Frame 1 is cut at
    // 50 or 38, and frame 2 is all source. From reads the same boxes as the frame's own part over
    // the swap, so it starts all source and ends on its own picture.
    const PlainCase cases[] = {
        {LV_PROCEDURE_CASE(Wipe2RightTo), true, {kNoBox, {0, 0, 50, H}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2LeftTo), true, {kNoBox, {50, 0, W, H}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2BottomTo), true, {kNoBox, {0, 0, W, 38}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2TopTo), true, {{0, H, W, H}, {0, 38, W, H}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2RightFrom), false, {kNoBox, {0, 0, 50, H}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2LeftFrom), false, {kNoBox, {50, 0, W, H}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2BottomFrom), false, {kNoBox, {0, 0, W, 38}, kAll}},
        {LV_PROCEDURE_CASE(Wipe2TopFrom), false, {{0, H, W, H}, {0, 38, W, H}, kAll}},
    };
    for (const PlainCase& c : cases) {
        // The previous case rewrote frames 0..2, so each case rebuilds them.
        SetUp();
        runPlain(c.proc, 0, 2, kSwap);
        for (int i = 0; i < 3; ++i) {
            if (c.to) EXPECT_TRUE(regionIs(frame(i), c.boxes[i], swap(), own(i))) << c.name << " frame " << i;
            else EXPECT_TRUE(regionIs(frame(i), c.boxes[i], own(i), swap())) << c.name << " frame " << i;
        }
        // Frame 3 lies outside the range and must keep its own picture.
        EXPECT_EQ(frame(3), own(3)) << c.name;
        // The swap buffer is only read, so its red plane keeps 250.
        EXPECT_EQ(host->model().swap(quorvelle::Channel::R), ColorPlane(W, H, 250)) << c.name;
    }
}

TEST_F(WipeProceduresTest, FilterSourcesAreEachFrameFiltered) {
    // The expected source for frame i has channels that drop by 10 with each frame. A source built
    // from one frame only would fail on the others.
    auto negative = [this](int i) { return solid(W, H, 254 - 10 * i, 253 - 10 * i, 252 - 10 * i); };
    runPlain(Wipe2TopTo, 0, 2, kNegative);
    EXPECT_TRUE(regionIs(frame(0), {0, H, W, H}, negative(0), own(0)));
    EXPECT_TRUE(regionIs(frame(1), {0, 38, W, H}, negative(1), own(1)));
    EXPECT_EQ(frame(2), negative(2));

    // The animation is rebuilt so the second run filters the original frames.
    SetUp();
    // Over range 1..3, frame 1 is all source and frame 2 shows its own picture in the right half.
    // Frame 3, the end, is its own picture again.
    runPlain(Wipe2LeftFrom, 1, 3, kNegative);
    EXPECT_EQ(frame(1), negative(1));
    EXPECT_TRUE(regionIs(frame(2), {50, 0, W, H}, own(2), negative(2)));
    EXPECT_EQ(frame(3), own(3));
}

TEST_F(WipeProceduresTest, PrimaryColourIsUnpackedRedFirst) {
    // The colour is packed as red + green × 256 + blue × 65536, so 30 is red and 10 is blue.
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    runPlain(Wipe2BottomFrom, 0, 2, kPrimaryColor);
    EXPECT_EQ(frame(0), solid(W, H, 30, 20, 10));
    EXPECT_TRUE(regionIs(frame(1), {0, 0, W, 38}, own(1), solid(W, H, 30, 20, 10)));
}

TEST_F(WipeProceduresTest, TheRunKeepsToItsRange) {
    animation(11);
    // Over 2..6 of 11 frames, frame 2 is still its own picture and frame 6 is all source.
    Wipe2RightTo(PlainCall{2, 6, kSwap});
    EXPECT_EQ(frame(6), swap());
    EXPECT_EQ(frame(2), own(2));
}

TEST_F(WipeProceduresTest, ProgressIsTheFramesPlaceInTheWholeAnimation) {
    makeAnimation(W, H, 11);
    auto statuses = [&] {
        // startsWith is case-sensitive, so quo_StatusClose is left out of the status calls.
        QStringList s;
        for (const QString& c : host->calls())
            if (c.startsWith("quo_status")) s << c;
        return s;
    };
    host->setRecording(true);
    runPlain(Wipe2RightTo, 2, 6, kSwap);
    // Frame i reports i/(T − 1) × 100, here i/10. Wipe2RightTo reports frames 3..6 as 30..60 and
    // sends nothing for frame 2.
    EXPECT_EQ(statuses(), (QStringList{"quo_status(30)", "quo_status(40)", "quo_status(50)", "quo_status(60)"}));
    // The other three report from frame 2 on: 20 first and five in all.
    for (Plain p : {Wipe2TopTo, Wipe2RightFrom, Wipe2TopFrom}) {
        host->clearCalls();
        runPlain(p, 2, 6, kSwap);
        EXPECT_EQ(statuses().value(0), "quo_status(20)");
        EXPECT_EQ(statuses().size(), 5);
    }
}

TEST_F(WipeProceduresTest, HostCallsOfAPlainRun) {
    host->setRecording(true);
    runPlain(Wipe2RightFrom, 1, 3, kSwap);
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    // Each frame gets a goto, the three plane writes and a status of i/3 × 100, since 4 frames
    // give T − 1 = 3. Frame 1 prints as 33.3333333333333 with 'g' and 15 digits.
    for (int i = 1; i <= 3; ++i)
        expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set
                 << QStringLiteral("quo_status(%1)").arg(QString::number(i / 3.0 * 100, 'g', 15));
    // The closing calls undo the opening ones in reverse.
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(WipeProceduresTest, AnUnknownSourceStillWalksTheRangeUnchanged) {
    host->setRecording(true);
    // Neither "swap" nor a stored-slot name counts as a plain source here, so every frame keeps
    // its own picture.
    runPlain(Wipe2RightTo, 0, 2, "swap");
    runPlain(Wipe2LeftFrom, 0, 2, "Stored Animation #1");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(i), own(i));
    // The ranges are still walked: RightTo reports 2 statuses over 0..2, skipping frame 0, and
    // LeftFrom reports 3, five in all.
    EXPECT_EQ(host->calls().filter("quo_status").size(), 5);
}

struct StoredToCase {
    const char* name;
    Stored proc;
    Box box;  // frame 3's box of stored frame 1
};

TEST_F(WipeProceduresTest, StoredToWipesIntoTheSlotsFrames) {
    // T = 5, s = 2, F = 3: frame 2 unchanged, frame 3 half way (stored frame 1), frame 4 stored frame 2.
    const StoredToCase cases[] = {{LV_PROCEDURE_CASE(Wipe2RightToStored), {0, 0, 50, H}},
                                  {LV_PROCEDURE_CASE(Wipe2LeftToStored), {50, 0, W, H}},
                                  {LV_PROCEDURE_CASE(Wipe2BottomToStored), {0, 0, W, 38}},
                                  {LV_PROCEDURE_CASE(Wipe2TopToStored), {0, 38, W, H}}};
    // The slot is written once; each case rebuilds only the animation.
    lvtest::writeSlot(tempDir.path(), 0, 3, W, H);
    for (const StoredToCase& c : cases) {
        makeAnimation(W, H, 5);
        int32_t s = 2;
        int16_t slot = 0;
        c.proc({s, slot});
        // s + F = 2 + 3 = 5 = T, so nothing is appended.
        ASSERT_EQ(host->model().totalFrames(), 5) << c.name;
        EXPECT_EQ(frame(2), own(2)) << c.name;
        EXPECT_TRUE(regionIs(frame(3), c.box, stored(1), own(3))) << c.name;
        EXPECT_EQ(frame(4), stored(2)) << c.name;
    }
}

struct StoredFromCase {
    const char* name;
    Stored proc;
    Box box;  // frame 3's box of the animation's own frame 1
};

TEST_F(WipeProceduresTest, StoredFromWipesOutOfTheSlotsFrames) {
    // T = 10, e = 2, F = 5: N = 2 stored frames inserted; frame 2 stored frame 2 whole; frame 3 half way;
    // frame 4 the animation's frame 2; its frames 3..9 follow as 5..11.
    const StoredFromCase cases[] = {{LV_PROCEDURE_CASE(Wipe2RightFromStored), {0, 0, 50, H}},
                                    {LV_PROCEDURE_CASE(Wipe2LeftFromStored), {50, 0, W, H}},
                                    {LV_PROCEDURE_CASE(Wipe2BottomFromStored), {0, 0, W, 38}},
                                    {LV_PROCEDURE_CASE(Wipe2TopFromStored), {0, 38, W, H}}};
    lvtest::writeSlot(tempDir.path(), 3, 5, W, H);
    for (const StoredFromCase& c : cases) {
        makeAnimation(W, H, 10);
        int32_t e = 2;
        int16_t slot = 3;
        c.proc({e, slot});
        // N = F − e − 1 = 5 − 2 − 1 = 2 inserted frames, giving 10 + 2.
        ASSERT_EQ(host->model().totalFrames(), 12) << c.name;
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(frame(i), stored(i)) << c.name << " frame " << i;
        // At the halfway step, own frame 1 shows inside the box over stored frame 3.
        EXPECT_TRUE(regionIs(frame(3), c.box, own(1), stored(3))) << c.name;
        EXPECT_EQ(frame(4), own(2)) << c.name;
        // The rest of the animation shifts down by N = 2.
        for (int i = 5; i <= 11; ++i) EXPECT_EQ(frame(i), own(i - 2)) << c.name << " frame " << i;
    }
}

TEST_F(WipeProceduresTest, StoredRunsAppendOrInsertTheSlotsOtherFrames) {
    // T = 10, F = 12, s = 4: the animation ends with 16 frames, 10..15 being stored frames 6..11.
    lvtest::writeSlot(tempDir.path(), 0, 12, W, H);
    makeAnimation(W, H, 10);
    int32_t s = 4;
    int16_t slot = 0;
    Wipe2RightToStored({s, slot});
    // Frames 4..9 mix with stored 0..5, and stored 6..11 are appended, giving s + F = 16.
    ASSERT_EQ(host->model().totalFrames(), 16);
    EXPECT_EQ(frame(4), own(4));
    EXPECT_TRUE(regionIs(frame(5), {0, 0, 20, H}, stored(1), own(5)));  // 1/5 x 101 = 20.2
    // Frame 9, the last mixed step, is stored frame 5 whole.
    EXPECT_EQ(frame(9), stored(5));
    for (int i = 10; i <= 15; ++i) EXPECT_EQ(frame(i), stored(i - 4)) << i;

    // e = 5: stored 0..5 at the head, frame 6 stored frame 6, frame 11 the animation's frame 5.
    makeAnimation(W, H, 10);
    int32_t e = 5;
    Wipe2BottomFromStored({e, slot});
    // N = 12 − 5 − 1 = 6 inserted frames, so again 16.
    ASSERT_EQ(host->model().totalFrames(), 16);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
    EXPECT_TRUE(regionIs(frame(7), {0, 0, W, 15}, own(1), stored(7)));  // 1/5 x 75 = 15
    // The mixed steps end on frame N + e = 11, which is the animation's frame 5.
    EXPECT_EQ(frame(11), own(5));
    // Own frames 6..9 follow, shifted by N = 6.
    for (int i = 12; i <= 15; ++i) EXPECT_EQ(frame(i), own(i - 6)) << i;
}

TEST_F(WipeProceduresTest, ASlotOfAnotherSizeIsFittedToThePicture) {
    // The slot is 40 x 30 against the 101 x 75 picture, yet the frame counts and placement follow
    // the same rules as a slot of the same size.
    lvtest::writeSlot(tempDir.path(), 1, 12, 40, 30);
    makeAnimation(W, H, 10);
    int32_t s = 4;
    int16_t slot = 1;
    Wipe2LeftToStored({s, slot});
    ASSERT_EQ(host->model().totalFrames(), 16);
    EXPECT_EQ(frame(9), stored(5));
    for (int i = 10; i <= 15; ++i) EXPECT_EQ(frame(i), stored(i - 4)) << i;

    makeAnimation(W, H, 10);
    int32_t e = 5;
    Wipe2TopFromStored({e, slot});
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
}

TEST_F(WipeProceduresTest, StoredWipesReportNoProgress) {
    lvtest::writeSlot(tempDir.path(), 0, 3, W, H);
    makeAnimation(W, H, 5);
    host->setRecording(true);
    int32_t s = 2;
    int16_t slot = 0;
    Wipe2TopToStored({s, slot});
    // Stored runs send no quo_status calls, but they still close the status before the pointer and
    // lock are released.
    EXPECT_TRUE(host->calls().filter("quo_status(").isEmpty());
    EXPECT_EQ(host->calls().last(), "Quo_Unlock");
    EXPECT_TRUE(host->calls().contains("quo_StatusClose"));
}
