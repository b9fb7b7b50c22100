// The sixteen doors: the panel widths, where the panels lie on every frame of each door, plain and stored,
// the ends of the range, the range and the progress taken from the dialog, the sources and the host calls.
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/KernelSpy.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/WipeRegions.h"
#include "transitions/doors/DoorGap.h"
#include "transitions/doors/Doors.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lv;
using lv::doors::Motion;
using lvtest::regionIs;

TEST(DoorGap, TheShareIsFormedFirstThenScaledAndHalvedRoundingHalvesToEven) {
    const struct {
        Motion motion;
        int32_t j, n, size, gap;
    } cases[] = {
        // The middle of three frames: 2.5 and 3.5.
        {Motion::Open, 1, 2, 10, 2}, {Motion::Open, 1, 2, 14, 4},
        // Over 639 in four steps: 239.625, 159.75, 79.875, 0 opening, and the reverse closing.
        {Motion::Open, 1, 4, 639, 240}, {Motion::Open, 2, 4, 639, 160}, {Motion::Open, 3, 4, 639, 80},
        {Motion::Open, 4, 4, 639, 0}, {Motion::Close, 1, 4, 639, 80}, {Motion::Close, 2, 4, 639, 160},
        {Motion::Close, 3, 4, 639, 240}, {Motion::Close, 4, 4, 639, 320},
        // Over 479: 179.625, 119.75, 59.875, 0.
        {Motion::Open, 1, 4, 479, 180}, {Motion::Open, 2, 4, 479, 120}, {Motion::Open, 3, 4, 479, 60},
        {Motion::Open, 4, 4, 479, 0},
        // Halves: 158.5 and 159.5.
        {Motion::Open, 1, 2, 634, 158}, {Motion::Close, 1, 2, 638, 160},
        // 7 / 10 x 90 / 2 is 31.499999999999996 with the quotient first; the product first would give 31.5, 32.
        {Motion::Close, 7, 10, 90, 31}, {Motion::Open, 3, 10, 90, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doors::gap(c.motion, c.j, c.n, c.size), c.gap)
            << (c.motion == Motion::Open ? "open " : "close ") << c.j << "/" << c.n << " of " << c.size;
}

namespace {

// A door's four procedures, its DoorMix kind (1 columns, 2 rows) and its panel widths at steps 1 and 2 of
// three on a 10 x 6 picture.
struct DoorCase {
    const char* name;
    PlainProcedure to, from;
    StoredProcedure toStored, fromStored;
    int kind;
    bool open;
    int32_t gap1, gap2;
};

const DoorCase kDoors[] = {
    {"HDoorOpen", HDoorOpenTo, HDoorOpenFrom, HDoorOpen2Stored, HDoorOpenFromStored, 1, true, 3, 2},  // 3, 1.5
    {"HDoorClose", HDoorCloseTo, HDoorCloseFrom, HDoorClose2Stored, HDoorCloseFromStored, 1, false, 2, 3},
    {"VDoorOpen", VDoorOpenTo, VDoorOpenFrom, VDoorOpen2Stored, VDoorOpenFromStored, 2, true, 2, 1},  // 1.67, 0.83
    {"VDoorClose", VDoorCloseTo, VDoorCloseFrom, VDoorClose2Stored, VDoorCloseFromStored, 2, false, 1, 2},
};

}  // namespace

// A 10 x 6 picture (W = 9, H = 5) of solid frames and a solid swap buffer.
class DoorProceduresTest : public lvtest::TransitionTest {
protected:
    DoorProceduresTest() : TransitionTest(9, 5, {250, 240, 230}) {}

    // The two panels g across at the picture's edges: columns for kind 1, rows for kind 2.
    std::vector<wipes::Box> panels(int kind, int32_t g) const {
        if (kind == 1) return {{0, 0, g - 1, H}, {W + 1 - g, 0, W, H}};
        return {{0, 0, W, g - 1}, {0, H + 1 - g, W, H}};
    }

    // A run over frames first .. first + 3 turning the frames own(own0 ..) into the pictures other(0 ..): To
    // keeps the first frame and ends on the other picture, From the reverse. On the two steps between, the
    // frame's own panels close over the other picture (From) or part from it (To), or the other picture's
    // panels do the reverse.
    void expectDoor(const DoorCase& c, bool to, int32_t first, int own0,
                    const std::function<RgbPlanes(int)>& other, const std::string& what) {
        EXPECT_EQ(frame(first), to ? own(own0) : other(0)) << what << " first";
        const bool ownPanels = c.open == to;
        const int32_t gaps[] = {c.gap1, c.gap2};
        for (int j = 1; j <= 2; ++j) {
            const RgbPlanes mine = own(own0 + j), theirs = other(j);
            EXPECT_TRUE(regionIs(frame(first + j), panels(c.kind, gaps[j - 1]), ownPanels ? mine : theirs,
                                 ownPanels ? theirs : mine))
                << what << " step " << j;
        }
        EXPECT_EQ(frame(first + 3), to ? other(3) : own(own0 + 3)) << what << " last";
    }
};

TEST_F(DoorProceduresTest, EveryPlainDoorMovesItsPanelsAcrossTheRange) {
    for (const DoorCase& c : kDoors)
        for (bool to : {true, false}) {
            animation(6);
            (to ? c.to : c.from)(PlainCall(1, 4, kSwap));
            const std::string what = std::string(c.name) + (to ? "To" : "From");
            EXPECT_EQ(frame(0), own(0)) << what;
            expectDoor(c, to, 1, 1, [this](int) { return swap(); }, what);
            EXPECT_EQ(frame(5), own(5)) << what;
            for (auto ch : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B})
                EXPECT_EQ(host->model().swap(ch), swap()[static_cast<int>(ch)]) << what << ": the swap is only read";
        }
}

// To from frame 2 of six with a six-frame slot: stored frames 0..3 go with frames 2..5 and stored frames 4 and
// 5 are appended. From to frame 3: stored frames 0 and 1 are put in front, stored frames 2..5 go with the
// animation's frames 0..3, now 2..5, and its frames 4 and 5 follow.
TEST_F(DoorProceduresTest, EveryStoredDoorMovesItsPanelsAcrossTheRange) {
    for (const DoorCase& c : kDoors)
        for (bool to : {true, false}) {
            animation(6);
            lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
            (to ? c.toStored : c.fromStored)(StoredCall{to ? 2 : 3, 0});
            const std::string what = std::string(c.name) + (to ? "2Stored" : "FromStored");
            ASSERT_EQ(host->model().totalFrames(), 8) << what;
            if (to) {
                for (int i = 0; i <= 1; ++i) EXPECT_EQ(frame(i), own(i)) << what << " frame " << i;
                expectDoor(c, true, 2, 2, [this](int j) { return stored(j); }, what);
                for (int i = 6; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i - 2)) << what << " frame " << i;
            } else {
                for (int i = 0; i <= 1; ++i) EXPECT_EQ(frame(i), stored(i)) << what << " frame " << i;
                expectDoor(c, false, 2, 0, [this](int j) { return stored(2 + j); }, what);
                for (int i = 6; i <= 7; ++i) EXPECT_EQ(frame(i), own(i - 2)) << what << " frame " << i;
            }
        }
}

TEST_F(DoorProceduresTest, TheSmallestRangeGivesTheFrameItsPanelsAQuarterOfTheWidthRoundedHalvesToEven) {
    // Three frames: the opening To leaves frame first alone and ends on the source, the closing From starts
    // on the source and leaves frame last as it was; the middle frame's gap is 2.5 or 3.5 rounded. Both keep the
    // frame's panels and give it the source between them, from the gap to W less it; the closing From's last
    // step writes the frame unmixed.
    const struct {
        int32_t W;
        PlainProcedure p;
        std::vector<int64_t> gaps;
    } cases[] = {
        {10, HDoorOpenTo, {2, 0}}, {14, HDoorOpenTo, {4, 0}}, {10, HDoorCloseFrom, {2}}, {14, HDoorCloseFrom, {4}},
    };
    for (const auto& c : cases) {
        W = c.W;
        animation(3);
        lvtest::KernelSpy spy;
        spy.watch<kern::DoorMix>();
        spy.watch<kern::BoxMix>();
        c.p(PlainCall(0, 2, kSwap));
        const bool to = c.p == HDoorOpenTo;
        EXPECT_EQ(spy.count("DoorMix"), 0) << c.W;
        EXPECT_EQ(spy.scalars("BoxMix", 2), c.gaps) << c.W;
        std::vector<int64_t> far;
        for (int64_t g : c.gaps) far.push_back(c.W - g);
        EXPECT_EQ(spy.scalars("BoxMix", 4), far) << c.W;
        EXPECT_EQ(frame(0), to ? own(0) : swap()) << c.W;
        EXPECT_EQ(frame(2), to ? swap() : own(2)) << c.W;
    }
}

TEST_F(DoorProceduresTest, AStoredRunGivesEachFrameThePanelsOfItsOwnStepOverTheWholeRange) {
    // r + 1 frames and a slot of as many: To from frame 0, From to frame r, so every frame is mixed. The
    // first step mixes nothing; a closing run's last step is the copy, an opening one's a mix with 0. A door
    // whose panels are the frame's gives the frame the stored frame between them (BoxMix from the gap), one
    // whose panels are the stored frame's gives them to the frame (DoorMix with the gap).
    const struct {
        const char* what;
        StoredProcedure p;
        bool to;
        int32_t W, H, r;
        int kind;
        std::vector<int64_t> gaps;
    } cases[] = {
        {LV_PROCEDURE_CASE(HDoorOpen2Stored), true, 639, 1, 4, 1, {240, 160, 80, 0}},
        {LV_PROCEDURE_CASE(HDoorClose2Stored), true, 639, 1, 4, 1, {80, 160, 240}},
        {LV_PROCEDURE_CASE(HDoorOpenFromStored), false, 639, 1, 4, 1, {240, 160, 80, 0}},
        {LV_PROCEDURE_CASE(HDoorCloseFromStored), false, 639, 1, 4, 1, {80, 160, 240}},
        {LV_PROCEDURE_CASE(VDoorOpen2Stored), true, 1, 479, 4, 2, {180, 120, 60, 0}},
        {LV_PROCEDURE_CASE(VDoorCloseFromStored), false, 1, 479, 4, 2, {60, 120, 180}},
        {"HDoorOpen2Stored, 158.5", HDoorOpen2Stored, true, 634, 1, 2, 1, {158, 0}},
        {"HDoorOpen2Stored, 159.5", HDoorOpen2Stored, true, 638, 1, 2, 1, {160, 0}},
    };
    for (const auto& c : cases) {
        W = c.W;
        H = c.H;
        animation(c.r + 1);
        lvtest::writeSlot(tempDir.path(), 0, c.r + 1, W, H);
        lvtest::KernelSpy spy;
        spy.watch<kern::DoorMix>();
        spy.watch<kern::BoxMix>();
        c.p(StoredCall{c.to ? 0 : c.r, 0});
        if (spy.count("DoorMix") > 0) {
            EXPECT_EQ(spy.scalars("DoorMix", 2), c.gaps) << c.what;
            EXPECT_EQ(spy.scalars("DoorMix", 3), std::vector<int64_t>(c.gaps.size(), c.kind)) << c.what;
            EXPECT_EQ(spy.count("BoxMix"), 0) << c.what;
        } else {
            EXPECT_EQ(spy.scalars("BoxMix", c.kind == 1 ? 2 : 3), c.gaps) << c.what;  // x1 or y1
        }
        EXPECT_EQ(frame(c.r), c.to ? stored(c.r) : own(c.r)) << c.what;
    }
}

TEST_F(DoorProceduresTest, TheProgressCountsOverTheWholeAnimation) {
    // Frames 10..20 of 100: the run shows i / 99 x 100 after each.
    animation(100);
    host->setRecording(true);
    HDoorCloseTo(PlainCall{10, 20, kSwap});
    QStringList status;
    for (const QString& call : host->calls())
        if (call.startsWith("quo_status")) status << call;
    ASSERT_EQ(status.size(), 11);
    EXPECT_EQ(status.front(), "quo_status(10.1010101010101)");
    EXPECT_EQ(status.back(), "quo_status(20.2020202020202)");
    EXPECT_EQ(frame(9), own(9));
    EXPECT_EQ(frame(10), own(10));
    EXPECT_EQ(frame(20), swap());
    EXPECT_EQ(frame(21), own(21));
}

TEST_F(DoorProceduresTest, PrimaryColourIsPaintedIntoTheSourceOnceOrOnEveryFrameThatWritesIt) {
    // 64 + 128 x 256 + 255 x 65536: red in the lowest byte. The doors that mix into the source start every
    // frame from a fresh swap copy painted anew; the others paint it once.
    host->setPrimaryColor(16744512);
    const RgbPlanes colour = lvtest::solid(W, H, 64, 128, 255);
    const struct {
        const char* what;
        PlainProcedure p;
        int sourceFrame;
        int fills;
    } cases[] = {
        {LV_PROCEDURE_CASE(HDoorOpenTo), 3, 3},   {LV_PROCEDURE_CASE(VDoorCloseFrom), 0, 4},
        {LV_PROCEDURE_CASE(HDoorOpenFrom), 0, 1}, {LV_PROCEDURE_CASE(VDoorCloseTo), 3, 1},
    };
    for (const auto& c : cases) {
        animation(4);
        lvtest::KernelSpy spy;
        spy.watch<kern::FillBufferColor>();
        c.p(PlainCall(0, 3, kPrimaryColor));
        EXPECT_EQ(frame(c.sourceFrame), colour) << c.what;
        EXPECT_EQ(spy.count("FillBufferColor"), c.fills) << c.what;
        EXPECT_EQ(host->model().swap(quorvelle::Channel::R), swap().R) << c.what;
    }
}

TEST_F(DoorProceduresTest, HostCallsOfAPlainRun) {
    animation(4);
    host->setRecording(true);
    HDoorOpenTo(PlainCall(1, 3, kSwap));
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    EXPECT_EQ(host->calls(), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(2)"}
                              << set << "quo_status(66.6666666666667)" << "Quo_GotoFrame(3)" << set
                              << "quo_status(100)" << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock"));
}

TEST_F(DoorProceduresTest, HostCallsOfAStoredRunShowNoProgressAndAskNoRedraw) {
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList end{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    animation(5);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    HDoorOpen2Stored({2, 0});  // T = 5, F = 4: frames 2..4 mixed, one stored frame appended
    QStringList to{"Quo_Lock", "Quo_ChangePointer(11)"};
    for (int i = 2; i <= 4; ++i) to << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    to << "Quo_GotoFrame(4)" << "Quo_InsertFrame(4)" << "Quo_GotoFrame(5)" << set << end;
    EXPECT_EQ(host->calls(), to);

    animation(5);
    host->clearCalls();
    VDoorCloseFromStored({2, 0});  // F = 4, e = 2: one stored frame in front, frames 1..3 mixed
    QStringList from{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_InsertFrame(0)",
                     "Quo_GotoFrame(0)"};
    from << set;
    for (int i = 1; i <= 3; ++i) from << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    EXPECT_EQ(host->calls(), from << end);
}

TEST_F(DoorProceduresTest, AStoredRangeTheSlotCannotServeChangesNothing) {
    // To ranges from T - F up to T - 3, From ranges from 2 up to min(T, F) - 1 (an 8-frame slot here).
    expectStoredRangeGuard({{true, 3, true}, {true, 4, false}, {false, 2, true}, {false, 1, false},
                            {false, 5, true}, {false, 6, false}},
                           VDoorOpen2Stored, HDoorOpenFromStored, [this] { animation(6); });
}
