// The thirty-two alpha slides on solid pictures: opaque they are the slides themselves; the offsets on every
// frame and their rounding; the blend of the carried alpha worked out by hand; alpha 0; the sources; the host
// calls; the stored runs' frames and guards.
#include "run/SourceKind.h"
#include "support/OverlayChecks.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/alphaslides/AlphaFixture.h"
#include "transitions/alphaslides/AlphaSlides.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lv;
using lv::wipes::Box;
using lvtest::regionIs;

namespace {

// A kind's procedures, in the kind list's order.
struct Members {
    const char* kind;
    PlainProcedure to, from;
    StoredProcedure toStored, fromStored;
};

const Members kMembers[] = {
    {"Slide In From Left", ASlideInFromLeftTo, ASlideInFromLeftFrom, ASlideInFromLeft2Stored,
     ASlideInFromLeftFromStored},
    {"Slide Out To Left", ASlideOut2LeftTo, ASlideOut2LeftFrom, ASlideOut2Left2Stored, ASlideOut2LeftFromStored},
    {"Slide In From Right", ASlideInFromRightTo, ASlideInFromRightFrom, ASlideInFromRight2Stored,
     ASlideInFromRightFromStored},
    {"Slide Out To Right", ASlideOut2RightTo, ASlideOut2RightFrom, ASlideOut2Right2Stored, ASlideOut2RightFromStored},
    {"Slide In From Top", ASlideInFromTopTo, ASlideInFromTopFrom, ASlideInFromTop2Stored, ASlideInFromTopFromStored},
    {"Slide Out To Top", ASlideOut2TopTo, ASlideOut2TopFrom, ASlideOut2Top2Stored, ASlideOut2TopFromStored},
    {"Slide In From Bottom", ASlideInFromBottomTo, ASlideInFromBottomFrom, ASlideInFromBottom2Stored,
     ASlideInFromBottomFromStored},
    {"Slide Out To Bottom", ASlideOut2BottomTo, ASlideOut2BottomFrom, ASlideOut2Bottom2Stored,
     ASlideOut2BottomFromStored},
};

// The source moves in a slide-in To and a slide-out From.
bool sourceMoves(int kind, bool to) { return (kind % 2 == 0) == to; }

RgbPlanes rgb(int32_t W, int32_t H, std::initializer_list<int> r, std::initializer_list<int> g,
              std::initializer_list<int> b) {
    RgbPlanes p;
    p.R = lvtest::plane(W, H, r);
    p.G = lvtest::plane(W, H, g);
    p.B = lvtest::plane(W, H, b);
    return p;
}

}  // namespace

class AlphaSlideProceduresTest : public lvtest::WithAlpha<lvtest::OverlayTest> {};

TEST_F(AlphaSlideProceduresTest, WhereTheAlphaIsFullEveryMemberIsAPlainSlide) {
    // The moving picture hides what lies beneath wherever it lies, both ends of the range composed: a
    // slide-out To keeps its first frame exactly, a slide-in To ends on the source.
    for (int k = 0; k < 8; ++k) {
        const Members& m = kMembers[k];
        const lvtest::SlideSteps& steps = lvtest::kSlideSteps[k];
        expectPlain(std::string(m.kind) + " To", m.to, true, moving(steps, true));
        expectPlain(std::string(m.kind) + " From", m.from, false, moving(steps, false));
        expectStored(std::string(m.kind) + " 2Stored", m.toStored, true, moving(steps, true));
        expectStored(std::string(m.kind) + " FromStored", m.fromStored, false, moving(steps, false));
    }
}

struct OffsetCase {
    const char* what;
    PlainProcedure plain;  // over first..last of the frames, or:
    StoredProcedure stored;  // with a slot of as many frames, To from frame 0, From to the last frame
    bool to, sourceMoves;
    int32_t W;
    int frames, first;
    std::vector<int32_t> offsets;  // on frames first, first + 1, ...
};

TEST_F(AlphaSlideProceduresTest, OffsetsOnTheFramesInOrder) {
    // Opaque left slides on pictures 2 rows high: at offset o the moving picture covers columns 0 .. W - o,
    // and at offset W it has gone.
    // The quotient is formed first and the product rounded halves to even: 2.5 gives 2, 3.5 gives 4, 0.7 x 45
    // just below 31.5 gives 31, 51.5 gives 52.
    const OffsetCase cases[] = {
        {"W 5 in", ASlideInFromLeftTo, nullptr, true, true, 5, 3, 0, {5, 2, 0}},
        {"W 5 out", ASlideOut2LeftTo, nullptr, true, false, 5, 3, 0, {0, 2, 5}},
        {"W 7 in", ASlideInFromLeftFrom, nullptr, false, false, 7, 3, 0, {7, 4, 0}},
        {"W 7 out", ASlideOut2LeftFrom, nullptr, false, true, 7, 3, 0, {0, 4, 7}},
        {"W 99, frames 3..7, in", ASlideInFromLeftTo, nullptr, true, true, 99, 9, 3, {99, 74, 50, 25, 0}},
        {"W 45, frames 0..10, out", ASlideOut2LeftFrom, nullptr, false, true, 45, 11, 0,
         {0, 4, 9, 14, 18, 22, 27, 31, 36, 40, 45}},
        {"into stored, span 3, in", nullptr, ASlideInFromLeft2Stored, true, true, 100, 4, 0, {100, 67, 33, 0}},
        {"into stored, span 3, out", nullptr, ASlideOut2Left2Stored, true, false, 100, 4, 0, {0, 33, 67, 100}},
        {"into stored, span 4, in", nullptr, ASlideInFromLeft2Stored, true, true, 2, 5, 0, {2, 2, 1, 0, 0}},
        {"into stored, span 4, out", nullptr, ASlideOut2Left2Stored, true, false, 2, 5, 0, {0, 0, 1, 2, 2}},
        {"out of stored, span 4, in", nullptr, ASlideInFromLeftFromStored, false, false, 100, 5, 0,
         {100, 75, 50, 25, 0}},
        {"out of stored, span 4, out", nullptr, ASlideOut2LeftFromStored, false, true, 100, 5, 0,
         {0, 25, 50, 75, 100}},
        {"out of stored, span 2, D 101", nullptr, ASlideInFromLeftFromStored, false, false, 101, 3, 0, {101, 50, 0}},
        {"out of stored, span 2, D 103", nullptr, ASlideInFromLeftFromStored, false, false, 103, 3, 0, {103, 52, 0}},
        {"out of stored, span 2, D 103, out", nullptr, ASlideOut2LeftFromStored, false, true, 103, 3, 0, {0, 52, 103}},
    };
    for (const OffsetCase& c : cases) {
        W = c.W;
        H = 1;
        animation(c.frames);
        const int last = c.first + static_cast<int>(c.offsets.size()) - 1;
        if (c.plain) {
            c.plain(PlainCall(c.first, last, kSwap));
        } else {
            lvtest::writeSlot(tempDir.path(), 0, c.frames, W, H);
            c.stored({c.to ? 0 : c.frames - 1, 0});
            ASSERT_EQ(host->model().totalFrames(), c.frames) << c.what;
        }
        for (int i = c.first; i <= last; ++i) {
            const int32_t o = c.offsets[static_cast<size_t>(i - c.first)];
            const RgbPlanes source = c.plain ? swap() : stored(i);  // stored frame i meets frame i here
            const RgbPlanes& moving = c.sourceMoves ? source : own(i);
            const RgbPlanes& beneath = c.sourceMoves ? own(i) : source;
            const Box covered{0, 0, o < W ? W - o : -1, H};
            EXPECT_TRUE(regionIs(frame(i), covered, moving, beneath)) << c.what << ", frame " << i;
        }
    }
}

TEST_F(AlphaSlideProceduresTest, TheMovingPictureCarriesTheAlphaAndBlendsByIt) {
    // A 4 x 1 picture whose alpha is 255, 0, 128, 255; the swap buffer 250, 240, 230, frame i 10i + 1, + 2,
    // + 3. Slide in from the left over 0..2: offsets 3 (all gone), 2, 0. On frame 1 the moving picture covers
    // columns 0 and 1 and carries the alpha of columns 2 and 3 there; on frame 2 it lies in place. Alpha 128
    // takes (moving x 128 + beneath x 127) / 255, rounded.
    W = 3;
    H = 0;
    const struct {
        PlainProcedure proc;
        RgbPlanes frames[3];
    } cases[] = {
        {ASlideInFromLeftTo,  // the source moves over the frames
         {own(0), rgb(W, H, {131, 250, 11, 11}, {126, 240, 12, 12}, {122, 230, 13, 13}),
          rgb(W, H, {250, 21, 136, 250}, {240, 22, 131, 240}, {230, 23, 127, 230})}},
        {ASlideInFromLeftFrom,  // the frames move over the source
         {swap(), rgb(W, H, {130, 11, 250, 250}, {126, 12, 240, 240}, {121, 13, 230, 230}),
          rgb(W, H, {21, 250, 135, 21}, {22, 240, 131, 22}, {23, 230, 126, 23})}},
    };
    const ColorPlane A = lvtest::plane(W, H, {255, 0, 128, 255});
    alpha = [A] { return A; };
    for (const auto& c : cases) {
        animation(4);
        c.proc(PlainCall(0, 2, kSwap));
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(frame(i), c.frames[i]) << i;
        EXPECT_EQ(frame(3), own(3));
        EXPECT_EQ(host->model().alpha(), A) << "the alpha plane is only read";
    }
}

TEST_F(AlphaSlideProceduresTest, WhereTheAlphaIsZeroOnlyTheMovingFrameGivesWay) {
    // A moving source shows nowhere; a moving frame shows nowhere either, so the picture beneath takes its
    // place: the swap buffer, or the stored frame that meets it.
    alpha = [this] { return ColorPlane(W, H, 0); };
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    for (int k = 0; k < 8; ++k) {
        const Members& m = kMembers[k];
        for (bool to : {true, false}) {
            const std::string what = std::string(m.kind) + (to ? " To" : " From");
            animation(5);
            (to ? m.to : m.from)(PlainCall(0, 3, kSwap));
            for (int i = 0; i <= 4; ++i)
                EXPECT_EQ(frame(i), sourceMoves(k, to) || i == 4 ? own(i) : swap()) << what << " frame " << i;

            // Frames 1..4 meet stored 0..3 (To from 1), frames 0..3 stored 0..3 (From to 3).
            animation(5);
            (to ? m.toStored : m.fromStored)({to ? 1 : 3, 0});
            ASSERT_EQ(host->model().totalFrames(), 5) << what;
            for (int i = 0; i <= 4; ++i) {
                const bool mixed = to ? i >= 1 : i <= 3;
                EXPECT_EQ(frame(i), !mixed || sourceMoves(k, to) ? own(i) : stored(to ? i - 1 : i))
                    << what << " stored, frame " << i;
            }
        }
    }
}

TEST_F(AlphaSlideProceduresTest, PrimaryColourIsAFlatFillAndAnyOtherTextTheSwapBuffer) {
    expectSourceTexts(ASlideInFromTopFrom);
}

TEST_F(AlphaSlideProceduresTest, HostCallsOfAPlainRunOverTheDialogsRange) {
    // Every frame of the lists' range, whatever numbers the call carries; no progress, the bar cleared.
    for (PlainProcedure p : {ASlideOut2TopTo, ASlideInFromRightTo}) {
        animation(5);
        host->setRecording(true);
        host->clearCalls();
        p(PlainCall{1, 3, kSwap});
        EXPECT_EQ(host->calls(), plainCalls(1, 3));
        EXPECT_EQ(frame(4), own(4));
        EXPECT_EQ(frame(0), own(0));
    }
}

TEST_F(AlphaSlideProceduresTest, HostCallsOfAStoredRun) {
    // T = 6 and a five-frame slot. To from 2: frame 0 after the lock, frames 2..5, then one append after
    // going to frame 2. From to 2: two stored frames in front, each after going to frame 2, which "Slide Out
    // To Top" leaves out; then frames 2..4.
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList start{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)"};
    const QStringList end{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    auto mixed = [&set](int from, int to) {
        QStringList c;
        for (int i = from; i <= to; ++i) c << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
        return c;
    };
    auto inserts = [&set](bool moveFirst) {
        QStringList c;
        for (int k = 0; k <= 1; ++k) {
            if (moveFirst) c << "Quo_GotoFrame(2)";
            c << QStringLiteral("Quo_GotoFrame(%1)").arg(k) << QStringLiteral("Quo_InsertFrame(%1)").arg(k)
              << QStringLiteral("Quo_GotoFrame(%1)").arg(k) << set;
        }
        return c;
    };
    const QStringList append = QStringList{"Quo_GotoFrame(2)", "Quo_GotoFrame(5)", "Quo_InsertFrame(5)",
                                           "Quo_GotoFrame(6)"} + set;
    const struct {
        const char* name;
        StoredProcedure proc;
        QStringList calls;
    } cases[] = {
        {LV_PROCEDURE_CASE(ASlideOut2Right2Stored), start + mixed(2, 5) + append + end},
        {LV_PROCEDURE_CASE(ASlideInFromTopFromStored), start + inserts(true) + mixed(2, 4) + end},
        {LV_PROCEDURE_CASE(ASlideOut2TopFromStored), start + inserts(false) + mixed(2, 4) + end},
        {LV_PROCEDURE_CASE(ASlideOut2BottomFromStored), start + inserts(true) + mixed(2, 4) + end},
    };
    lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
    for (const auto& c : cases) {
        animation(6);
        host->setRecording(true);
        host->clearCalls();
        c.proc({2, 0});
        EXPECT_EQ(host->calls(), c.calls) << c.name;
    }
}

TEST_F(AlphaSlideProceduresTest, StoredRunsAddTheSlotsSurplusUnmasked) {
    // Alpha 128 blends every mixed frame; the frames added are the stored frames byte for byte, resampled
    // where the slot has another size. To keeps T frames when the slot has T - s, else makes s + F; From
    // makes T + F - e - 1, the host left on the last frame mixed.
    alpha = [this] { return ColorPlane(W, H, 128); };
    const struct {
        StoredProcedure p;
        bool to;
        int F, frame, frames, w, h;
    } cases[] = {
        {ASlideInFromLeft2Stored, true, 4, 2, 6, lvtest::kOverlayW, lvtest::kOverlayH},
        {ASlideOut2Top2Stored, true, 9, 2, 11, lvtest::kOverlayW, lvtest::kOverlayH},
        {ASlideInFromRightFromStored, false, 4, 3, 6, lvtest::kOverlayW, lvtest::kOverlayH},
        {ASlideOut2BottomFromStored, false, 9, 3, 11, lvtest::kOverlayW, lvtest::kOverlayH},
        {ASlideOut2Right2Stored, true, 9, 2, 11, 40, 30},
        {ASlideInFromBottomFromStored, false, 9, 3, 11, 40, 30},
    };
    for (const auto& c : cases) {
        animation(6);
        lvtest::writeSlot(tempDir.path(), 0, c.F, c.w, c.h);
        c.p({c.frame, 0});
        ASSERT_EQ(host->model().totalFrames(), c.frames) << c.to << " " << c.F << " " << c.w;
        const int added = c.frames - 6;
        for (int n = 0; n < added; ++n) {
            const int i = c.to ? 6 + n : n;
            EXPECT_EQ(frame(i), stored(c.to ? i - c.frame : i)) << c.to << " " << c.F << " frame " << i;
        }
        EXPECT_EQ(host->model().currentFrame(), c.to ? c.frames - 1 : c.F - 1) << c.to << " " << c.F;
    }
}

TEST_F(AlphaSlideProceduresTest, AMissingSlotShowsSlotEmptyAndLocksNothing) {
    animation(6);
    host->setRecording(true);
    ASlideInFromLeft2Stored({2, 3});
    ASlideOut2TopFromStored({3, 3});
    EXPECT_EQ(host->calls(), (QStringList{"Quo_MessageBox(Slot Empty)", "Quo_MessageBox(Slot Empty)"}));
    EXPECT_TRUE(unchanged(6));
}

TEST_F(AlphaSlideProceduresTest, StoredRangesOutsideTheDialogsBoundsAreRefusedBeforeTheLock) {
    // T = 10, an 8-frame slot: To 2 .. 6, From 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 6, true}, {true, 7, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           ASlideOut2Bottom2Stored, ASlideInFromLeftFromStored, [this] { animation(10); });
}
