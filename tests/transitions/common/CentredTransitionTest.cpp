// What the row, column, cross and box procedures share, checked across the three families on a 64 x 48
// picture (W = 63, H = 47): the frames each plain procedure visits, its sources and their renewal, the
// refusal of a text that names no source, the host calls of a run, and the stored walks with their guards.
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "support/CentredChecks.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "transitions/boxes/Boxes.h"
#include "transitions/common/CentredBox.h"
#include "transitions/crosses/Crosses.h"
#include "transitions/rowscolumns/RowsColumns.h"

#include <gtest/gtest.h>
#include <functional>
#include <utility>

using namespace lv;
using lvtest::Box;
using lvtest::regionIs;
using lvtest::solid;

namespace {

// Step 1 of 2 on W = 63, H = 47, each edge rounded on its own as the stored runs do: rows 12..35 (11.75,
// 35.25), columns 16..47 (15.75, 47.25); the same as the plain rounding here.
const Box kRows{0, 12, 63, 35}, kColumns{16, 0, 47, 47}, kBox{16, 12, 47, 35};
const std::vector<Box> kCross{kColumns, kRows};

// A host window that does something once, at the first progress report of a run.
class OnFirstStatus : public quorvelle::HostView {
public:
    explicit OnFirstStatus(std::function<void()> act) : act_(std::move(act)) {}
    void status(int) override {
        if (act_) std::exchange(act_, nullptr)();
    }

private:
    std::function<void()> act_;
};

}  // namespace

class CentredTransitionTest : public lvtest::CentredTest {
protected:
    CentredTransitionTest() : CentredTest(63, 47) {}
    RgbPlanes negative(int i) const { return solid(W, H, 254 - 10 * i, 253 - 10 * i, 252 - 10 * i); }
    QStringList statuses() const { return host->calls().filter("quo_status("); }
};

TEST_F(CentredTransitionTest, ProgressIsTheFramesPlaceInTheWholeAnimationForEveryFrameVisited) {
    // 101 frames, range 10..20: frame i reports i per cent.
    const struct {
        const char* name;
        PlainProcedure proc;
        int first, last;
    } cases[] = {
        {LV_PROCEDURE_CASE(RowOpenTo), 11, 20},          {LV_PROCEDURE_CASE(RowOpenFrom), 10, 20},
        {LV_PROCEDURE_CASE(RowCloseTo), 11, 20},        {LV_PROCEDURE_CASE(RowCloseFrom), 10, 20},
        {LV_PROCEDURE_CASE(ColumnOpenTo), 10, 20},    {LV_PROCEDURE_CASE(ColumnOpenFrom), 10, 20},
        {LV_PROCEDURE_CASE(ColumnCloseTo), 10, 20},  {LV_PROCEDURE_CASE(ColumnCloseFrom), 10, 20},
        {LV_PROCEDURE_CASE(CrossOpenTo), 11, 20},      {LV_PROCEDURE_CASE(CrossOpenFrom), 10, 19},
        {LV_PROCEDURE_CASE(CrossCloseTo), 11, 20},    {LV_PROCEDURE_CASE(CrossCloseFrom), 10, 20},
        {LV_PROCEDURE_CASE(BoxOpenTo), 11, 20},          {LV_PROCEDURE_CASE(BoxOpenFrom), 10, 20},
        {LV_PROCEDURE_CASE(BoxCloseTo), 10, 20},        {LV_PROCEDURE_CASE(BoxCloseFrom), 10, 19},
    };
    W = 7;
    H = 5;
    animation(101);
    host->setRecording(true);
    for (const auto& c : cases) {
        host->clearCalls();
        runPlain(c.proc, 10, 20, kSwap);
        QStringList expected;
        for (int i = c.first; i <= c.last; ++i)
            expected << QStringLiteral("quo_status(%1)").arg(QString::number(i / 100.0 * 100, 'g', 15));
        EXPECT_EQ(statuses(), expected) << c.name;
    }
}

TEST_F(CentredTransitionTest, HostCallsOfAPlainRun) {
    animation(5);
    host->setRecording(true);
    runPlain(CrossCloseTo, 1, 3, kSwap);
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList expected = QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(2)"} + set +
                                 QStringList{"quo_status(50)", "Quo_GotoFrame(3)"} + set +
                                 QStringList{"quo_status(75)", "quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(CentredTransitionTest, SourcesAreTheSwapTheColourOrEachFramesOwnFilteredCopy) {
    host->setPrimaryColor(64 + 128 * 256 + 255 * 65536);
    animation(4);
    runPlain(RowOpenTo, 0, 2, kPrimaryColor);
    EXPECT_TRUE(regionIs(frame(1), kRows, solid(W, H, 64, 128, 255), own(1)));
    EXPECT_EQ(frame(2), solid(W, H, 64, 128, 255)) << "column W and row H included";

    animation(4);
    runPlain(CrossOpenTo, 0, 2, kNegative);
    EXPECT_TRUE(regionIs(frame(1), kCross, negative(1), own(1)));
    EXPECT_EQ(frame(2), negative(2));

    // Written as the frame, the filtered copy is a read of its own: the frame's band goes into it.
    animation(4);
    runPlain(BoxOpenFrom, 0, 2, kNegative);
    EXPECT_EQ(frame(0), negative(0));
    EXPECT_TRUE(regionIs(frame(1), kBox, own(1), negative(1)));

    animation(4);
    runPlain(ColumnCloseTo, 0, 2, kRedBlueChannels);
    RgbPlanes filtered = own(2);
    kern::MixBufferChannels(filtered.R.data(), filtered.G.data(), filtered.B.data(), 0, 5, W, H);
    EXPECT_EQ(frame(2), filtered) << "the thin end of W = 63 is empty";
}

TEST_F(CentredTransitionTest, ATextThatNamesNoSourceIsRefusedBeforeTheLock) {
    animation(4);
    host->setRecording(true);
    for (const QString text : {"swap", "PRIMARY COLOR", "Brightness", "Stored Animation #1", ""})
        for (PlainProcedure p : {RowCloseTo, ColumnOpenFrom, CrossCloseTo, BoxOpenTo}) {
            EXPECT_THROW(runPlain(p, 0, 2, text), SourceTextError) << text.toStdString();
            EXPECT_TRUE(unchanged(4)) << text.toStdString();
        }
    EXPECT_TRUE(host->calls().isEmpty());
}

TEST_F(CentredTransitionTest, AClosingSourceWrittenAsTheFrameStartsEveryFrameAfresh) {
    // Over 0..4 each frame shows its own shape of step i and the unmixed source around it, never a wider
    // shape left in the source by the frame before.
    host->setPrimaryColor(9 + 99 * 256 + 199 * 65536);
    const struct {
        const char* name;
        PlainProcedure proc;
        centred::Shape shape;
    } cases[] = {{LV_PROCEDURE_CASE(RowCloseTo), centred::Shape::Rows},
                 {LV_PROCEDURE_CASE(ColumnCloseTo), centred::Shape::Columns},
                 {LV_PROCEDURE_CASE(CrossCloseTo), centred::Shape::Cross},
                 {LV_PROCEDURE_CASE(BoxCloseTo), centred::Shape::Box}};
    for (const auto& c : cases)
        for (const QString& source : {kSwap, kPrimaryColor}) {
            animation(6);
            runPlain(c.proc, 0, 4, source);
            const RgbPlanes s = source == kSwap ? swap() : solid(W, H, 9, 99, 199);
            for (int i = 1; i <= 3; ++i) {
                const centred::Boxes b = centred::boxes(c.shape, i, 4, W, H, centred::Rounding::Inset16);
                EXPECT_TRUE(regionIs(frame(i), std::vector<Box>(b.box, b.box + b.count), own(i), s))
                    << c.name << " " << source.toStdString() << " frame " << i;
            }
        }
}

TEST_F(CentredTransitionTest, WhichProceduresMakeTheirSourceAgainEveryFrame) {
    // The swap buffer and the primary colour change at the first progress report; the centre pixel of a
    // later frame that shows the source tells whether the source was made again (and the colour read again).
    const struct {
        const char* name;
        PlainProcedure proc;
        QString source;
        int frame;
        bool anew;
    } cases[] = {
        {LV_PROCEDURE_CASE(RowOpenTo), kSwap, 2, false},
        {LV_PROCEDURE_CASE(RowCloseTo), kSwap, 2, true},
        {LV_PROCEDURE_CASE(RowCloseTo), kPrimaryColor, 2, false},  // made again with the colour read at the start
        {LV_PROCEDURE_CASE(ColumnCloseTo), kSwap, 2, true},
        {LV_PROCEDURE_CASE(CrossCloseTo), kPrimaryColor, 2, true},
        {LV_PROCEDURE_CASE(CrossCloseFrom), kSwap, 1, false},
        {LV_PROCEDURE_CASE(BoxCloseFrom), kSwap, 1, true},
    };
    const int32_t before = 1 + 2 * 256 + 3 * 65536, after = 101 + 102 * 256 + 103 * 65536;
    for (const auto& c : cases) {
        animation(4);
        host->setPrimaryColor(before);
        OnFirstStatus view([&] {
            fillSwap(solid(W, H, 201, 202, 203));
            host->setPrimaryColor(after);
        });
        host->setView(&view);
        runPlain(c.proc, 0, 2, c.source);
        host->setView(nullptr);
        const int g = c.source == kSwap ? (c.anew ? 202 : 240) : (c.anew ? 102 : 2);
        EXPECT_EQ(frame(c.frame).G.at(31, 23), g) << c.name << " " << c.source.toStdString();
    }
}

struct StoredCase {
    const char* name;
    StoredProcedure proc;
    bool open;
    std::vector<Box> half;   // the shape of step 1 of 2
    std::vector<Box> first = {};  // To: where stored frame 0 shows in frame s
};

TEST_F(CentredTransitionTest, StoredToRunsMixTheOverlapAndAppendTheRest) {
    // T = 5, s = 2 = T - 3, F = 10: frames 2..4 with stored frames 0..2, then stored frames 3..9 appended.
    // Only RowOpen2Stored mixes frame s (its one row 24 = nearest(23.5) from stored frame 0); no run mixes
    // frame T - 1, whose thin end would be row 24 or column 32 (nearest(31.5)).
    const StoredCase cases[] = {
        {LV_PROCEDURE_CASE(RowOpen2Stored), true, {kRows}, {{0, 24, W, 24}}},
        {LV_PROCEDURE_CASE(RowClose2Stored), false, {kRows}},
        {LV_PROCEDURE_CASE(ColumnOpen2Stored), true, {kColumns}},
        {LV_PROCEDURE_CASE(ColumnClose2Stored), false, {kColumns}},
        {LV_PROCEDURE_CASE(CrossOpen2Stored), true, kCross},
        {LV_PROCEDURE_CASE(CrossClose2Stored), false, kCross},
        {LV_PROCEDURE_CASE(BoxOpen2Stored), true, {kBox}},
        {LV_PROCEDURE_CASE(BoxClose2Stored), false, {kBox}},
    };
    lvtest::writeSlot(tempDir.path(), 0, 10, W, H);
    for (const StoredCase& c : cases) {
        animation(5);
        host->clearCalls();
        host->setRecording(true);
        c.proc(StoredCall{2, 0});
        host->setRecording(false);
        ASSERT_EQ(host->model().totalFrames(), 12) << c.name;
        EXPECT_EQ(frame(1), own(1)) << c.name;
        EXPECT_TRUE(regionIs(frame(2), c.first, stored(0), own(2))) << c.name;
        if (c.open) EXPECT_TRUE(regionIs(frame(3), c.half, stored(1), own(3))) << c.name;
        else EXPECT_TRUE(regionIs(frame(3), c.half, own(3), stored(1))) << c.name;
        for (int i = 4; i <= 11; ++i) EXPECT_EQ(frame(i), stored(i - 2)) << c.name << " frame " << i;
        EXPECT_TRUE(statuses().isEmpty()) << c.name;
        EXPECT_EQ(host->calls().last(), "Quo_Unlock") << c.name;
    }
}

TEST_F(CentredTransitionTest, StoredFromRunsInsertTheHeadAndMixTheOverlap) {
    // T = 10, e = 2, F = 10: stored frames 0..6 inserted; frame 7 (the old frame 0) stored frame 7 whole,
    // frame 8 the old frame 1 with stored frame 8 at step 1, frame 9 the old frame 2 unchanged; the old
    // frames 3..9 follow from frame 10.
    const StoredCase cases[] = {
        {LV_PROCEDURE_CASE(RowOpenFromStored), true, {kRows}},
        {LV_PROCEDURE_CASE(RowCloseFromStored), false, {kRows}},
        {LV_PROCEDURE_CASE(ColumnOpenFromStored), true, {kColumns}},
        {LV_PROCEDURE_CASE(ColumnCloseFromStored), false, {kColumns}},
        {LV_PROCEDURE_CASE(CrossOpenFromStored), true, kCross},
        {LV_PROCEDURE_CASE(CrossCloseFromStored), false, kCross},
        {LV_PROCEDURE_CASE(BoxOpenFromStored), true, {kBox}},
        {LV_PROCEDURE_CASE(BoxCloseFromStored), false, {kBox}},
    };
    lvtest::writeSlot(tempDir.path(), 3, 10, W, H);
    for (const StoredCase& c : cases) {
        animation(10);
        c.proc(StoredCall{2, 3});
        ASSERT_EQ(host->model().totalFrames(), 17) << c.name;
        for (int i = 0; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i)) << c.name << " frame " << i;
        if (c.open) EXPECT_TRUE(regionIs(frame(8), c.half, own(1), stored(8))) << c.name;
        else EXPECT_TRUE(regionIs(frame(8), c.half, stored(8), own(1))) << c.name;
        EXPECT_EQ(frame(9), own(2)) << c.name;
        for (int i = 10; i <= 16; ++i) EXPECT_EQ(frame(i), own(i - 7)) << c.name << " frame " << i;
    }
}

TEST_F(CentredTransitionTest, AStoredRunOutsideTheSlotsBoundsChangesNothing) {
    // Ten frames and an eight-frame slot: To from 2 to 7, From from 2 to 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           CrossClose2Stored, RowOpenFromStored, [this] { animation(10); });
}
