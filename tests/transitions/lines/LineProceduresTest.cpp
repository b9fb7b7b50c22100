// The sixteen line procedures: each frame takes the incoming picture exactly where the mask lies below its
// level, the ends whole; the sources, made once (the swap, the colour) or from each frame (the filters);
// the mask drawn from the shared generator, the same for the plain and the stored runs and continued from
// run to run; the host calls of a plain run and the stored walks.
#include "core/Random.h"
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/ShapeChecks.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/UnlockedRunChecks.h"
#include "transitions/common/BlindLevel.h"
#include "transitions/lines/LineMask.h"
#include "transitions/lines/Lines.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using namespace lv;
using lines::LineRule;
using lvtest::shaped;

namespace {

struct Procedure {
    const char* name;
    PlainProcedure plain;
    StoredProcedure stored;
    LineRule rule;
    bool to;
};

const Procedure kProcedures[] = {
    {LV_PROCEDURE_CASE(LinesToLeftTo), LinesToLeft2Stored, LineRule::ToLeft, true},
    {LV_PROCEDURE_CASE(LinesToRightTo), LinesToRight2Stored, LineRule::ToRight, true},
    {LV_PROCEDURE_CASE(LinesUpTo), LinesUp2Stored, LineRule::Up, true},
    {LV_PROCEDURE_CASE(LinesDownTo), LinesDown2Stored, LineRule::Down, true},
    {LV_PROCEDURE_CASE(LinesToLeftFrom), LinesToLeftFromStored, LineRule::ToLeft, false},
    {LV_PROCEDURE_CASE(LinesToRightFrom), LinesToRightFromStored, LineRule::ToRight, false},
    {LV_PROCEDURE_CASE(LinesUpFrom), LinesUpFromStored, LineRule::Up, false},
    {LV_PROCEDURE_CASE(LinesDownFrom), LinesDownFromStored, LineRule::Down, false},
};

// The mask a run builds when the generator stands at start.
ColorPlane maskFrom(uint64_t start, LineRule rule, int32_t W, int32_t H) {
    Random::start(start);
    return lines::buildLineMask(rule, W, H);
}

}  // namespace

class LineProceduresTest : public lvtest::UnlockedRunTest {
protected:
    // 20 x 12: rows and columns of different lengths, so a run that drew for the wrong walk shows.
    LineProceduresTest() : UnlockedRunTest(19, 11, {250, 240, 230}) {}
};

TEST_F(LineProceduresTest, EachFrameShowsTheIncomingPictureExactlyBelowItsLevelAndTheEndsAreWhole) {
    // Frames 1..5 of 7 (e - s = 4: levels 0, 64, 128, 191, then the whole copy, also where the mask is 255).
    for (const Procedure& p : kProcedures) {
        animation(7);
        Random::start(23);
        p.plain(PlainCall(1, 5, kSwap));
        const ColorPlane M = maskFrom(23, p.rule, W, H);
        const RgbPlanes S = swap();
        for (int j = 0; j <= 4; ++j) {
            const int level = blinds::level(j, 4);
            const RgbPlanes& f = own(1 + j);
            const RgbPlanes expected = p.to ? (j == 4 ? S : shaped(f, S, M, level)) : (j == 4 ? f : shaped(S, f, M, level));
            EXPECT_EQ(frame(1 + j), expected) << p.name << " frame " << 1 + j;
        }
        EXPECT_EQ(frame(0), own(0)) << p.name;
        EXPECT_EQ(frame(6), own(6)) << p.name;
        EXPECT_EQ(lvtest::swapNow(*host), S) << p.name << ": the swap buffer only read";
    }
}

TEST_F(LineProceduresTest, SourcesAreTheSwapTheColourOrEachFramesOwnFilteredCopy) {
    host->setPrimaryColor(64 + 128 * 256 + 255 * 65536);
    const struct {
        const char* text;
        std::function<RgbPlanes(int)> source;  // S at frame i
    } cases[] = {
        {"Swap", [this](int) { return swap(); }},
        {"Primary Color", [this](int) { return lvtest::solid(W, H, 64, 128, 255); }},  // row H, column W too
        {"GreyScale", [this](int i) { return filteredOwn(i, kGreyScale); }},
        {"Negative", [this](int i) { return filteredOwn(i, kNegative); }},
        {"Red & Blue Channels", [this](int i) { return filteredOwn(i, kRedBlueChannels); }},
        {"swap", [this](int) { return swap(); }},  // no source of its own: the swap
    };
    for (const auto& c : cases) {
        animation(5);
        Random::start(5);
        LinesToRightTo(PlainCall(0, 4, c.text));
        ColorPlane M = maskFrom(5, LineRule::ToRight, W, H);
        EXPECT_EQ(frame(1), shaped(own(1), c.source(1), M, 64)) << c.text;
        EXPECT_EQ(frame(4), c.source(4)) << c.text << ": the last frame the source, a filter of itself";

        animation(5);
        Random::start(5);
        LinesDownFrom(PlainCall(0, 4, c.text));
        M = maskFrom(5, LineRule::Down, W, H);
        EXPECT_EQ(frame(0), c.source(0)) << c.text;
        EXPECT_EQ(frame(2), shaped(c.source(2), own(2), M, 128)) << c.text;
        EXPECT_EQ(frame(4), own(4)) << c.text;
    }
}

TEST_F(LineProceduresTest, TheSwapAndTheColourAreReadOnceAndAFromRunNeverRenewsTheSource) {
    // The swap buffer holds 100 + i and the primary colour red 60 + i once the host is on frame i; before the
    // run the swap is (250, 240, 230) and the colour red 7. A From run writes into its source frame after
    // frame, and each frame still shows its own picture exactly where the mask lies below its level.
    const RgbPlanes red7 = lvtest::solid(W, H, 7, 0, 0);
    const ColorPlane M = maskFrom(8, LineRule::ToLeft, W, H);
    const struct {
        const char* what;
        PlainProcedure run;
        const char* text;
        int i;
        RgbPlanes expected;
    } cases[] = {
        {"To, Swap: the last frame the swap as it was", LinesToLeftTo, "Swap", 4, swap()},
        {"From, Swap", LinesToLeftFrom, "Swap", 2, shaped(swap(), own(2), M, 128)},
        {"From, Swap, a frame later", LinesToLeftFrom, "Swap", 3, shaped(swap(), own(3), M, 191)},
        {"From, Primary Color", LinesToLeftFrom, "Primary Color", 3, shaped(red7, own(3), M, 191)},
    };
    for (const auto& c : cases) {
        animation(5);
        host->setPrimaryColor(7);
        lvtest::ChangingSwapAndColour view(*host);
        host->setView(&view);
        Random::start(8);
        c.run(PlainCall(0, 4, c.text));
        host->setView(nullptr);
        EXPECT_EQ(frame(c.i), c.expected) << c.what;
    }
}

TEST_F(LineProceduresTest, RunsContinueTheGeneratorsSequence) {
    // An Up run draws W + 1 = 20 numbers, a ToLeft run H + 1 = 12; the second run's mask is the one built
    // after the first's, not the one the start value gives.
    Random::start(9);
    animation(3);
    LinesUpTo(PlainCall(0, 2, kSwap));
    const RgbPlanes up = frame(1);
    animation(3);
    LinesToLeftFrom(PlainCall(0, 2, kSwap));
    const RgbPlanes toLeft = frame(1);
    Random::start(9);
    const ColorPlane M1 = lines::buildLineMask(LineRule::Up, W, H);
    const ColorPlane M2 = lines::buildLineMask(LineRule::ToLeft, W, H);
    EXPECT_EQ(up, shaped(own(1), swap(), M1, 128));
    EXPECT_EQ(toLeft, shaped(swap(), own(1), M2, 128));
    EXPECT_NE(toLeft, shaped(swap(), own(1), maskFrom(9, LineRule::ToLeft, W, H), 128));
}

TEST_F(LineProceduresTest, APlainRunNeitherLocksNorReportsAndEndsByRedrawing) {
    expectUnlockedRuns({
        {LinesToRightTo, 1, 3, {1, 2, 3}},  // s..e, both ends
        {LinesUpFrom, 1, 3, {1, 2, 3}},
        {LinesDownTo, 3, 1, {}},  // no range: no frame touched
    });
}

class StoredLinesTest : public lvtest::TransitionTest {
protected:
    StoredLinesTest() : TransitionTest(19, 11, {250, 240, 230}) {}
};

TEST_F(StoredLinesTest, TheSmallestRangeKeepsOneEndMixesAtHalfAndCopiesTheOther) {
    // r = 2. To from 1 over four frames and a slot of three: frame 1 kept, frame 2 takes stored 1 below 128,
    // frame 3 is stored 2. From to 2 over three frames and a slot of four (one inserted): input 0 is stored 1,
    // input 1 keeps stored 2 at and above 128, input 2 is kept.
    for (const Procedure& p : kProcedures) {
        animation(p.to ? 4 : 3);
        lvtest::writeSlot(tempDir.path(), 0, p.to ? 3 : 4, W, H);
        host->setRecording(true);
        host->clearCalls();
        Random::start(13);
        p.stored({p.to ? 1 : 2, 0});
        host->setRecording(false);
        const ColorPlane M = maskFrom(13, p.rule, W, H);  // the plain run's mask from the same start
        const std::vector<RgbPlanes> expected =
            p.to ? std::vector<RgbPlanes>{own(0), own(1), shaped(own(2), stored(1), M, 128), stored(2)}
                 : std::vector<RgbPlanes>{stored(0), stored(1), shaped(stored(2), own(1), M, 128), own(2)};
        EXPECT_TRUE(frames() == expected) << p.name;
        const QStringList calls = host->calls();
        EXPECT_TRUE(calls.contains("Quo_Lock") && calls.contains("Quo_Unlock")) << p.name;
        EXPECT_FALSE(calls.contains("Quo_Refresh")) << p.name;
        EXPECT_TRUE(calls.filter("quo_status(").isEmpty()) << p.name << ": no progress";
    }
}

TEST_F(StoredLinesTest, ARangeTheSlotCannotServeChangesNothing) {
    // T = 10, F = 8: To from 2 .. 7, From to 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           LinesDown2Stored, LinesToLeftFromStored, [this] { animation(10); });
}
