// The stretch-over and stretch-away procedures: every frame of each kind, mode and arrow on a 9 x 5 picture of
// solid frames and a solid source (a region of a solid picture resampled is that colour), their sources,
// their range and progress, the stored walks, and the host calls of a run.
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stretches/Stretches.h"

#include <gtest/gtest.h>
#include <string>

using namespace lv;
using enum Direction;

namespace {

// The region value at steps 0 .. 4 of 4 on W = 8, H = 4, worked out by hand.
constexpr int kGrowW[] = {0, 2, 4, 6, 8}, kShrinkW[] = {8, 6, 4, 2, 0};
constexpr int kGrowH[] = {0, 1, 2, 3, 4}, kShrinkH[] = {4, 3, 2, 1, 0};

struct Kind {
    const char* text;
    bool over;  // stretch over, else stretch away
    int16_t mode;
    const int* v;
};
const Kind kKinds[] = {
    {"Stretch Over From Left", true, 1, kGrowW},    {"Stretch Over From Right", true, 2, kShrinkW},
    {"Stretch Over From Top", true, 3, kGrowH},     {"Stretch Over From Bottom", true, 4, kShrinkH},
    {"Stretch Away To Left", false, 1, kShrinkW},   {"Stretch Away To Right", false, 2, kGrowW},
    {"Stretch Away To Top", false, 3, kShrinkH},    {"Stretch Away To Bottom", false, 4, kGrowH},
};

// Which picture fills the region: over To and away From resample the source into the frame, over From and
// away To the frame into the source.
bool sourceInside(bool over, Direction arrow) { return over == (arrow == To); }

// outside, with inside in the region v gives: modes 1 and 3 its extent from the left or top (the whole picture at
// W or H), modes 2 and 4 its inner boundary, reaching to the right or bottom edge (nothing at W or H).
RgbPlanes filled(RgbPlanes outside, const RgbPlanes& inside, int mode, int v) {
    const int32_t W = outside.W(), H = outside.H();
    for (int32_t y = 0; y <= H; ++y)
        for (int32_t x = 0; x <= W; ++x) {
            const bool in = mode == 1   ? x < v || v >= W
                            : mode == 2 ? x >= v && v < W
                            : mode == 3 ? y < v || v >= H
                                        : y >= v && v < H;
            if (in)
                for (int c = 0; c < 3; ++c) outside[c].at(x, y) = inside[c].at(x, y);
        }
    return outside;
}

PlainCall plainCall(int first, int last, const QString& source, Direction arrow) {
    PlainCall c = PlainCall::over(first, last, source);
    c.snapshot.direction = arrow;
    return c;
}

StoredCall storedCall(int frame, const char* kind, Direction arrow) {
    RunSnapshot s;
    s.direction = arrow;
    s.kindText = kind;
    return StoredCall{frame, 0, s};
}

const QStringList kSet{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};

}  // namespace

class StretchProceduresTest : public lvtest::TransitionTest {
protected:
    StretchProceduresTest() : TransitionTest(8, 4, {250, 240, 230}) {}

    // Frame j of a run over steps 0 .. 4: the region of step j filled with one picture, the rest the other.
    RgbPlanes expected(const Kind& k, Direction arrow, const RgbPlanes& source, const RgbPlanes& picture,
                       int j) const {
        const bool in = sourceInside(k.over, arrow);
        return filled(in ? picture : source, in ? source : picture, k.mode, k.v[j]);
    }
    void runPlain(const Kind& k, const PlainCall& c) const { (k.over ? StretchOver : StretchAway)(c, k.mode); }
};

TEST_F(StretchProceduresTest, EveryFrameOfEachKindModeAndArrow) {
    // Frames 0 .. 4 of 6. Over To leaves frame 0 as it was and ends on the source whole; over From starts on
    // the source exactly and ends on the frame whole; away To starts on the frame whole and ends on the source
    // exactly; away From starts on the source whole and leaves frame 4 as it was. Away To draws every frame
    // on the source as it was made: no strip of a wider region before stays beside a narrower one.
    for (const Kind& k : kKinds)
        for (Direction arrow : {To, From}) {
            const std::string what = std::string(k.text) + (arrow == To ? " To" : " From");
            animation(6);
            runPlain(k, plainCall(0, 4, kSwap, arrow));
            for (int j = 0; j <= 4; ++j) EXPECT_EQ(frame(j), expected(k, arrow, swap(), own(j), j)) << what << " " << j;
            EXPECT_EQ(frame(5), own(5)) << what;
            EXPECT_EQ(host->model().swap(quorvelle::Channel::G), swap().G) << what << ": the swap buffer only read";
        }
}

TEST_F(StretchProceduresTest, TheSourceIsTheSwapOrTheColourAndNoOtherText) {
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    const struct {
        const char* text;
        bool runs;
        lvtest::Rgb source;
    } cases[] = {
        {"Swap", true, {250, 240, 230}},
        {"Primary Color", true, {30, 20, 10}},
        {"GreyScale", false, {}},
        {"Stored Animation #1", false, {}},
        {"swap", false, {}},
    };
    for (const auto& c : cases) {
        animation(4);
        host->setRecording(true);
        host->clearCalls();
        const PlainCall call = plainCall(0, 2, c.text, From);  // frame 0 is the source exactly
        if (c.runs) {
            StretchOver(call, 1);
            EXPECT_EQ(frame(0), lvtest::solid(W, H, c.source.r, c.source.g, c.source.b)) << c.text;
        } else {
            EXPECT_THROW(StretchAway(call, 1), SourceTextError) << c.text;
            EXPECT_TRUE(host->calls().isEmpty()) << c.text;
            EXPECT_TRUE(unchanged(4)) << c.text;
        }
    }
}

TEST_F(StretchProceduresTest, AModeOutsideOneToFourDoesNothingAtAll) {
    animation(4);
    host->setRecording(true);
    for (int16_t mode : {0, 5, -1})
        for (auto run : {StretchOver, StretchAway}) run(plainCall(0, 3, kSwap, To), mode);
    EXPECT_TRUE(host->calls().isEmpty());
    EXPECT_TRUE(unchanged(4));
}

TEST_F(StretchProceduresTest, TheRangeIsTheListsPositionsAndTheProgressTheFrameNumber) {
    // The lists' positions 10 .. 20 of 41 frames, whatever the texts said; the percent is i / 40.
    animation(41);
    host->setRecording(true);
    StretchOver(PlainCall{0, 2, kSwap, RunSnapshot::forRange(10, 20)}, 3);
    QStringList statuses;
    for (const QString& call : host->calls())
        if (call.startsWith("quo_status(")) statuses << call;
    ASSERT_EQ(statuses.size(), 11);
    EXPECT_EQ(statuses.front(), "quo_status(25)");
    EXPECT_EQ(statuses[1], "quo_status(27.5)");
    EXPECT_EQ(statuses.back(), "quo_status(50)");
    EXPECT_EQ(frame(9), own(9));
    EXPECT_EQ(frame(10), own(10));
    EXPECT_EQ(frame(20), swap());
    EXPECT_EQ(frame(21), own(21));
}

TEST_F(StretchProceduresTest, APlainRunsHostCallsInOrder) {
    animation(5);
    host->setRecording(true);
    StretchAway(plainCall(1, 3, kPrimaryColor, To), 2);
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    expected << "Quo_GotoFrame(1)" << kSet << "quo_status(25)" << "Quo_GotoFrame(2)" << kSet << "quo_status(50)"
             << "Quo_GotoFrame(3)" << kSet << "quo_status(75)";
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
    expectHostGivenBack();
}

TEST_F(StretchProceduresTest, StoredRunsTakeTheModeFromTheKindsTextAndTheRolesFromTheArrow) {
    // Six frames and a seven-frame slot. To from frame 1: frames 1 .. 5 with stored frames 0 .. 4, then
    // stored frames 5 and 6 appended. From to frame 4: stored frames 0 and 1 inserted, then the animation's
    // frames 0 .. 4 (now 2 .. 6) with stored frames 2 .. 6, then its frame 5.
    for (const Kind& k : kKinds)
        for (Direction arrow : {To, From}) {
            const std::string what = std::string(k.text) + (arrow == To ? " To" : " From");
            animation(6);
            lvtest::writeSlot(tempDir.path(), 0, 7, W, H);
            const StoredProcedure run = k.over ? (arrow == To ? StretchOverToStored : StretchOverFromStored)
                                               : (arrow == To ? StretchAwayToStored : StretchAwayFromStored);
            run(storedCall(arrow == To ? 1 : 4, k.text, arrow));
            ASSERT_EQ(host->model().totalFrames(), 8) << what;
            if (arrow == To) {
                EXPECT_EQ(frame(0), own(0)) << what;
                for (int j = 0; j <= 4; ++j)
                    EXPECT_EQ(frame(1 + j), expected(k, arrow, stored(j), own(1 + j), j)) << what << " " << j;
                EXPECT_EQ(frame(6), stored(5)) << what;
                EXPECT_EQ(frame(7), stored(6)) << what;
            } else {
                EXPECT_EQ(frame(0), stored(0)) << what;
                EXPECT_EQ(frame(1), stored(1)) << what;
                for (int j = 0; j <= 4; ++j)
                    EXPECT_EQ(frame(2 + j), expected(k, arrow, stored(2 + j), own(j), j)) << what << " " << j;
                EXPECT_EQ(frame(7), own(5)) << what;
            }
            expectHostGivenBack();
        }
}

TEST_F(StretchProceduresTest, StoredRunsAtTheEndsOfTheirRangesAndWithAnotherSize) {
    // To from T - F appends nothing; From to F - 1 inserts nothing; a slot of 5 x 3 is fitted to the picture.
    const struct {
        const char* what;
        StoredProcedure run;
        Direction arrow;
        int frame, slotW, slotH;
    } cases[] = {
        {"To from T - F", StretchOverToStored, To, 2, 8, 4},
        {"From to F - 1", StretchOverFromStored, From, 3, 8, 4},
        {"To, another size", StretchOverToStored, To, 2, 4, 2},
    };
    for (const auto& c : cases) {
        animation(6);
        lvtest::writeSlot(tempDir.path(), 0, 4, c.slotW, c.slotH);
        c.run(storedCall(c.frame, "Stretch Over From Top", c.arrow));
        ASSERT_EQ(host->model().totalFrames(), 6) << c.what;
        if (c.arrow == To) {
            EXPECT_EQ(frame(2), own(2)) << c.what;
            EXPECT_EQ(frame(5), stored(3)) << c.what << ": stored frame 3 whole";
        } else {
            EXPECT_EQ(frame(0), stored(0)) << c.what << ": stored frame 0 exactly";
            EXPECT_EQ(frame(3), own(3)) << c.what;
            EXPECT_EQ(frame(4), own(4)) << c.what;
        }
    }
}

TEST_F(StretchProceduresTest, AStoredRunWithoutItsSlotShowsSlotEmptyAndOutsideItsBoundsIsRefused) {
    animation(6);
    StretchAwayFromStored(storedCall(3, "Stretch Away To Left", From));
    EXPECT_EQ(ui.messages, QStringList{"Slot Empty"});
    EXPECT_TRUE(unchanged(6));
    expectHostGivenBack();

    // Ten frames, an eight-frame slot: To from 2 to 7, From from 2 to 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           StretchAwayToStored, StretchAwayFromStored, [this] { animation(10); });
}

TEST_F(StretchProceduresTest, AStoredRunsHostCallsInOrder) {
    animation(5);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    StretchOverToStored(storedCall(2, "Stretch Over From Left", To));  // frames 2 .. 4, one stored frame appended
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_GotoFrame(2)"};
    for (int i = 2; i <= 4; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << kSet;
    expected << "Quo_GotoFrame(2)" << "Quo_GotoFrame(4)" << "Quo_InsertFrame(4)" << "Quo_GotoFrame(5)" << kSet;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}
