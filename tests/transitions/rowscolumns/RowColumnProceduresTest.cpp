// The eight plain row and column procedures over 0..2: the bands each frame gets on pictures whose thin
// end holds no line (W = 639, H = 479), one (640, 480) or two (641), and the stored bands rounded edge by
// edge.
#include "support/CentredChecks.h"
#include "support/ProcedureCase.h"
#include "support/SlotFiles.h"
#include "transitions/rowscolumns/RowsColumns.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::Box;
using lvtest::kOwn;
using lvtest::kSource;
using lvtest::Pic;
using lvtest::regionIs;

class RowColumnProceduresTest : public lvtest::CentredTest {
protected:
    RowColumnProceduresTest() : CentredTest(639, 479) {}
};

TEST_F(RowColumnProceduresTest, AThinEndOfNoLineLeavesTheEndFramesWhole) {
    // Step 1 of 2: rows 120..359 (119.75), columns 160..479 (159.75); step 2: rows 240..239, columns 320..319.
    const Box rows{0, 120, 639, 359}, columns{160, 0, 479, 479};
    expectRanges({
        {LV_PROCEDURE_CASE(RowOpenTo), {kOwn, {Pic::OriginalFrame, {rows}}, kSource}},
        {LV_PROCEDURE_CASE(RowCloseFrom), {kSource, {Pic::OriginalFrame, {rows}}, kOwn}},
        {LV_PROCEDURE_CASE(ColumnOpenTo), {kOwn, {Pic::OriginalFrame, {columns}}, kSource}},
    });
}

TEST_F(RowColumnProceduresTest, EachFrameOfTheRangeWhereTheThinEndHoldsOneLine) {
    // W = 640, H = 480. Step 1 of 2: rows 120..360, columns 160..480; step 2: row 240, column 320. The rows
    // never mix their thin end; the columns mix every frame they visit.
    W = 640;
    H = 480;
    const Box rows{0, 120, 640, 360}, columns{160, 0, 480, 480}, column{320, 0, 320, 480};
    expectRanges({
        {LV_PROCEDURE_CASE(RowOpenTo), {kOwn, {Pic::OriginalFrame, {rows}}, kSource}},
        {LV_PROCEDURE_CASE(RowOpenFrom), {kSource, {Pic::Source, {rows}}, kOwn}},
        {LV_PROCEDURE_CASE(RowCloseTo), {kOwn, {Pic::Source, {rows}}, kSource}},
        {LV_PROCEDURE_CASE(RowCloseFrom), {kSource, {Pic::OriginalFrame, {rows}}, kOwn}},
        {LV_PROCEDURE_CASE(ColumnOpenTo), {{Pic::OriginalFrame, {column}}, {Pic::OriginalFrame, {columns}}, kSource}},
        {LV_PROCEDURE_CASE(ColumnOpenFrom), {{Pic::Source, {column}}, {Pic::Source, {columns}}, kOwn}},
        {LV_PROCEDURE_CASE(ColumnCloseTo), {kOwn, {Pic::Source, {columns}}, {Pic::Source, {column}}}},
        {LV_PROCEDURE_CASE(ColumnCloseFrom),
         {kSource, {Pic::OriginalFrame, {columns}}, {Pic::OriginalFrame, {column}}}},
    });
}

TEST_F(RowColumnProceduresTest, AThinEndOfTwoColumns) {
    // W = 641: 320.5 gives 320, so columns 320..321.
    W = 641;
    const Box columns{160, 0, 481, H}, two{320, 0, 321, H};  // step 1: 160.25
    expectRanges({
        {LV_PROCEDURE_CASE(ColumnOpenTo), {{Pic::OriginalFrame, {two}}, {Pic::OriginalFrame, {columns}}, kSource}},
        {LV_PROCEDURE_CASE(ColumnCloseFrom), {kSource, {Pic::OriginalFrame, {columns}}, {Pic::OriginalFrame, {two}}}},
    });
}

TEST_F(RowColumnProceduresTest, StoredBandsRoundEachEdgeOnItsOwn) {
    // RowOpen2Stored's frame s takes the one row 240 of stored frame 0, for H = 479 (239.5 both ways) and
    // H = 480. ColumnClose2Stored over D = 3 keeps columns 106..532 of frame s + 1 (106.5, 532.5);
    // RowClose2Stored over D = 4 rows 60..419 (59.875, 419.125).
    lvtest::writeSlot(tempDir.path(), 0, 5, 639, 479);
    for (int32_t h : {479, 480}) {
        H = h;
        lvtest::writeSlot(tempDir.path(), 1, 5, W, H);
        animation(5);
        RowOpen2Stored(StoredCall{2, 1});
        EXPECT_TRUE(regionIs(frame(2), Box{0, 240, W, 240}, stored(0), own(2))) << "H = " << h;
    }
    H = 479;
    animation(4);
    ColumnClose2Stored(StoredCall{0, 0});
    EXPECT_TRUE(regionIs(frame(1), Box{106, 0, 532, H}, own(1), stored(1)));
    animation(5);
    RowClose2Stored(StoredCall{0, 0});
    EXPECT_TRUE(regionIs(frame(1), Box{0, 60, W, 419}, own(1), stored(1)));
}
