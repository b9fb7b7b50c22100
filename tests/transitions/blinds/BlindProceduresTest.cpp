// The eight blind procedures: the level of each frame, the frames each direction visits and how it ends,
// the slat direction, the sources and the ones fetched again every frame, the stored walks, and the host
// calls of a run.
#include "core/StoredAnimation.h"
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/ShapeChecks.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/UnlockedRunChecks.h"
#include "transitions/blinds/Blinds.h"
#include "transitions/common/BlindLevel.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace lv;

namespace {

// out after the kernel's blinds of kind 1 (rows) or 2 (columns) have let in through at level.
RgbPlanes blinded(RgbPlanes out, const RgbPlanes& in, int level, int kind) {
    kern::BlindMix(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), out.W(), out.H(),
                   level, kind);
    return out;
}

struct Procedure {
    const char* name;
    PlainProcedure plain;
    StoredProcedure stored;
    bool to;
    int kind;
};

const Procedure kProcedures[] = {
    {LV_PROCEDURE_CASE(HBlindsTo), HBlinds2Stored, true, 1},
    {LV_PROCEDURE_CASE(VBlindsTo), VBlinds2Stored, true, 2},
    {LV_PROCEDURE_CASE(HBlindsFrom), HBlindsFromStored, false, 1},
    {LV_PROCEDURE_CASE(VBlindsFrom), VBlindsFromStored, false, 2},
};

}  // namespace

TEST(BlindLevel, TheQuotientComesFirstAndHalvesGoToEven) {
    const struct {
        int32_t n;
        std::vector<int32_t> levels;  // j = 0 .. n
    } cases[] = {
        {2, {0, 128, 255}},  // 127.5
        {4, {0, 64, 128, 191, 255}},  // 63.75, 127.5, 191.25
        {10, {0, 26, 51, 76, 102, 128, 153, 178, 204, 230, 255}},  // 25.5, 76.5, 229.5
    };
    for (const auto& c : cases)
        for (int32_t j = 0; j <= c.n; ++j) EXPECT_EQ(blinds::level(j, c.n), c.levels[j]) << j << " of " << c.n;
    EXPECT_EQ(blinds::level(0, 0), 0) << "no steps";
}

class BlindProceduresTest : public lvtest::UnlockedRunTest {
protected:
    // 120 rows and columns: slats of ten, where each of the halves 25.5, 76.5 and 229.5 rounded the other
    // way would let in one row more or less.
    BlindProceduresTest() : UnlockedRunTest(119, 119, {250, 240, 230}) {}
};

TEST_F(BlindProceduresTest, EachFrameTakesItsLevelAndTheEndsAreWhole) {
    // Frames 1..11 of 13 (e - s = 10). To leaves frame 1 and makes frame 11 the source; From makes frame 1
    // the source (level 0) and leaves frame 11.
    const int levels[] = {0, 26, 51, 76, 102, 128, 153, 178, 204, 230};
    std::vector<RgbPlanes> horizontal;
    for (const Procedure& p : kProcedures) {
        animation(13);
        p.plain(PlainCall(1, 11, kSwap));
        const RgbPlanes S = swap();
        for (int j = 0; j <= 10; ++j) {
            const RgbPlanes& f = own(1 + j);
            const RgbPlanes expected = p.to ? (j == 0 ? f : j == 10 ? S : blinded(f, S, levels[j], p.kind))
                                            : (j == 10 ? f : blinded(S, f, levels[j], p.kind));
            EXPECT_EQ(frame(1 + j), expected) << p.name << " frame " << 1 + j;
        }
        EXPECT_EQ(frame(0), own(0)) << p.name;
        EXPECT_EQ(frame(12), own(12)) << p.name;
        EXPECT_EQ(lvtest::swapNow(*host), S) << p.name << ": the swap buffer only read";

        // The horizontal and vertical forms differ only in the slats' direction: on solid pictures, the
        // vertical frame is the horizontal one turned about the diagonal.
        if (p.kind == 1) {
            horizontal = frames();
            continue;
        }
        const RgbPlanes& h = horizontal[6];
        const RgbPlanes v = frame(6);
        ASSERT_NE(h, own(6)) << p.name << ": level 128 lets the source in";
        ASSERT_NE(h, S) << p.name << ": ... but not everywhere";
        for (int y = 0; y <= H; ++y)
            for (int x = 0; x <= W; ++x) ASSERT_EQ(v.R.at(x, y), h.R.at(y, x)) << p.name << " " << x << ", " << y;
    }
}

TEST_F(BlindProceduresTest, SourcesAreTheSwapTheColourOrEachFramesOwnFilteredCopy) {
    // 4 x 6 (slats of two): at level 64 (frame 1 of 0..4) the source shows in the even rows only.
    W = 3;
    H = 5;
    host->setPrimaryColor(64 + 128 * 256 + 255 * 65536);
    const struct {
        const char* text;
        std::function<RgbPlanes(int)> source;  // S at frame i
    } cases[] = {
        {"Swap", [this](int) { return swap(); }},
        {"Primary Color", [this](int) { return lvtest::solid(W, H, 64, 128, 255); }},
        {"GreyScale", [this](int i) { return filteredOwn(i, kGreyScale); }},
        {"Red & Blue Channels", [this](int i) { return filteredOwn(i, kRedBlueChannels); }},
        {"Negative", [this](int i) { return lvtest::solid(W, H, 254 - 10 * i, 253 - 10 * i, 252 - 10 * i); }},
        {"swap", [this](int) { return swap(); }},  // no source of its own: the swap copy made for every text
    };
    for (const auto& c : cases) {
        animation(5);
        HBlindsTo(PlainCall(0, 4, c.text));
        const RgbPlanes in1 = c.source(1);
        for (int y = 0; y <= H; ++y)
            EXPECT_EQ(frame(1).R.at(2, y), (y % 2 ? own(1) : in1).R.at(2, y)) << c.text << " row " << y;
        EXPECT_EQ(frame(4), c.source(4)) << c.text << ": the last frame its own filtered picture";
        animation(5);
        VBlindsFrom(PlainCall(0, 4, c.text));
        EXPECT_EQ(frame(0), c.source(0)) << c.text;
        EXPECT_EQ(frame(1), blinded(c.source(1), own(1), 64, 2)) << c.text;
        EXPECT_EQ(frame(4), own(4)) << c.text;
        EXPECT_EQ(lvtest::swapNow(*host), swap()) << c.text;
    }
}

TEST_F(BlindProceduresTest, SwapIsFetchedAgainEveryFrameAndTheColourReadOnce) {
    // The swap buffer holds 100 + i and the primary colour red 60 + i once the host is on frame i; before the
    // run the swap is (250, 240, 230) and the colour red 7.
    W = 3;
    H = 5;
    auto swapAt = [this](int i) { return lvtest::solid(W, H, 100 + i, 100 + i, 100 + i); };
    const RgbPlanes red7 = lvtest::solid(W, H, 7, 0, 0);
    const struct {
        const char* what;
        PlainProcedure run;
        const char* text;
        int i;
        RgbPlanes expected;
    } cases[] = {
        {"To, Swap: fetched at frame 1", HBlindsTo, "Swap", 1, blinded(own(1), swapAt(1), 64, 1)},
        {"To, Swap: the last frame the swap as it is there", HBlindsTo, "Swap", 4, swapAt(4)},
        {"From, Swap", VBlindsFrom, "Swap", 1, blinded(swapAt(1), own(1), 64, 2)},
        {"From, Primary Color: the colour read before the first frame", VBlindsFrom, "Primary Color", 1,
         blinded(red7, own(1), 64, 2)},
        {"From, swap: no source of its own, the copy made at the start", VBlindsFrom, "swap", 1,
         blinded(swap(), own(1), 64, 2)},
    };
    for (const auto& c : cases) {
        animation(5);
        host->setPrimaryColor(7);
        lvtest::ChangingSwapAndColour view(*host);
        host->setView(&view);
        c.run(PlainCall(0, 4, c.text));
        host->setView(nullptr);
        EXPECT_EQ(frame(c.i), c.expected) << c.what;
    }
}

TEST_F(BlindProceduresTest, APlainRunNeitherLocksNorReportsAndEndsByRedrawing) {
    expectUnlockedRuns({
        {HBlindsTo, 1, 3, {2, 3}},    // frame first not visited
        {VBlindsFrom, 1, 3, {1, 2}},  // frame last not visited
        {VBlindsTo, 3, 3, {}},        // no range: no frame touched
        {HBlindsFrom, 3, 1, {}},
    });
}

class StoredBlindsTest : public lvtest::TransitionTest {
protected:
    // 48 rows and columns: slats of four, of which level 128 lets in three.
    StoredBlindsTest() : TransitionTest(47, 47, {250, 240, 230}) {}

    // T frames and a slot of F frames in slot 0; the host records its calls from then on.
    void setUp(int T, int F, int32_t w = -1, int32_t h = -1) {
        animation(T);
        lvtest::writeSlot(tempDir.path(), 0, F, w < 0 ? W : w, h < 0 ? H : h);
        host->setRecording(true);
        host->clearCalls();
    }
};

TEST_F(StoredBlindsTest, EveryStepMixesAtItsLevelAndTheLastIsACopy) {
    // r = 2 and r = 4. To from s over T = s + r + 1 frames and a slot of r + 1: frame s + j with stored j.
    // From to e = r with a slot of r + 2 (one inserted): input frame j, now frame 1 + j, with stored 1 + j.
    for (const Procedure& p : kProcedures)
        for (const int r : {2, 4}) {
            const std::string what = std::string(p.name) + " r = " + std::to_string(r);
            const int32_t s = 1;
            setUp(p.to ? s + r + 1 : r + 1, p.to ? r + 1 : r + 2);
            p.stored({p.to ? s : r, 0});
            ASSERT_EQ(host->model().totalFrames(), r + 2) << what;
            for (int j = 0; j <= r; ++j) {
                const int level = blinds::level(j, r);
                const RgbPlanes expected = p.to ? (j == r ? stored(j) : blinded(own(s + j), stored(j), level, p.kind))
                                                : (j == r ? own(j) : blinded(stored(1 + j), own(j), level, p.kind));
                EXPECT_EQ(frame(p.to ? s + j : 1 + j), expected) << what << " step " << j;
            }
            EXPECT_EQ(frame(0), p.to ? own(0) : stored(0)) << what << ": untouched, or the inserted stored frame";
        }
    // Level 128 lets in three rows of each slat of four: the stored frame is not copied whole.
    setUp(5, 3);
    HBlinds2Stored({2, 0});
    EXPECT_EQ(frame(3).R.at(0, 2), stored(1).R.at(0, 2));
    EXPECT_EQ(frame(3).R.at(0, 3), own(3).R.at(0, 3));
    EXPECT_EQ(frame(4), stored(2));
}

TEST_F(StoredBlindsTest, TheWalkMixesAppendsAndInsertsWhatTheSlotHolds) {
    // Ten frames and a slot of four (or of another size, resampled: a solid frame stays solid).
    const struct {
        const char* what;
        StoredProcedure run;
        int32_t frame;
        int32_t slotW;
        int frames;
        std::vector<std::pair<int, RgbPlanes>> expected;  // frame, picture
    } cases[] = {
        {"To from 6: nothing appended", VBlinds2Stored, 6, W, 10, {{5, own(5)}, {6, own(6)}, {9, stored(3)}}},
        {"To from 7: one appended", HBlinds2Stored, 7, W, 11, {{7, own(7)}, {9, stored(2)}, {10, stored(3)}}},
        {"To from 7, a slot of 8 x 6", HBlinds2Stored, 7, 8, 11, {{9, stored(2)}, {10, stored(3)}}},
        {"From to 3: nothing inserted", HBlindsFromStored, 3, W, 10, {{0, stored(0)}, {3, own(3)}, {4, own(4)}}},
        {"From to 2: one inserted", VBlindsFromStored, 2, W, 11,
         {{0, stored(0)}, {1, stored(1)}, {3, own(2)}, {4, own(3)}, {10, own(9)}}},
        {"From to 2, a slot of 8 x 6", VBlindsFromStored, 2, 8, 11, {{0, stored(0)}, {1, stored(1)}, {3, own(2)}}},
    };
    for (const auto& c : cases) {
        setUp(10, 4, c.slotW, c.slotW == W ? H : 6);
        c.run({c.frame, 0});
        EXPECT_EQ(host->model().totalFrames(), c.frames) << c.what;
        for (const auto& [i, picture] : c.expected) EXPECT_EQ(frame(i), picture) << c.what << ", frame " << i;
    }
}

TEST_F(StoredBlindsTest, AWalksHostCallsHaveNoProgressAndNoRedraw) {
    const auto [to, from] = lvtest::storedWalkCalls(false);
    const struct {
        StoredProcedure run;
        int32_t frame;
        QStringList calls;
    } cases[] = {{VBlinds2Stored, 1, to}, {HBlindsFromStored, 2, from}};
    for (const auto& c : cases) {
        setUp(4, 4);
        c.run({c.frame, 0});
        EXPECT_EQ(host->calls(), c.calls);
    }
}

TEST_F(StoredBlindsTest, AMissingSlotOrARangeTheSlotCannotServeChangesNothing) {
    setUp(6, 4);
    QFile::remove(lvtest::slotPath(tempDir.path(), 0));
    HBlindsFromStored({2, 0});
    EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Slot Empty)"});
    EXPECT_TRUE(unchanged(6));

    // T = 10, F = 8: To from 2 .. 7, From to 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           HBlinds2Stored, VBlindsFromStored, [this] { animation(10); });
}
