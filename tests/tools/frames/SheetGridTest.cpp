// The sprite sheet's grid rule, its size bounds and one tile's copy, worked out by hand.
#include "support/Planes.h"
#include "tools/frames/SheetGrid.h"

#include <gtest/gtest.h>

using namespace lv;

TEST(SheetGrid, RowsAndColumnsForACount) {
    struct Case {
        int32_t count;
        int16_t rows, cols;
    };
    for (const Case c : {Case{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3}, {9, 3, 3}, {10, 3, 4},
                         {12, 3, 4}, {13, 4, 4}, {17, 4, 5}, {20, 4, 5}, {21, 5, 5}, {32767, 181, 182}, {100000, 316, 317}}) {
        const SheetGrid g = sheetGrid(c.count);
        EXPECT_EQ(g.Rows, c.rows) << c.count;
        EXPECT_EQ(g.Cols, c.cols) << c.count;
    }
}

TEST(SheetGrid, ASheetBeyondWhatOnePictureHoldsHasNoSize) {
    struct Case {
        int16_t tw, th, rows, cols;
        bool fits;
    };
    for (const Case c : {Case{100, 50, 2, 3, true}, {10922, 10, 1, 3, true}, {10923, 10, 1, 3, false},
                         {16383, 16383, 2, 2, true}, {16384, 10, 1, 2, false}, {10, 16384, 2, 1, false},
                         {32767, 1, 1, 1, false}}) {
        const auto size = sheetSize(c.tw, c.th, {c.rows, c.cols});
        ASSERT_EQ(size.has_value(), c.fits) << c.tw << " x " << c.th;
        if (size) {
            EXPECT_EQ(size->newTW, c.tw * c.cols);
            EXPECT_EQ(size->newTH, c.th * c.rows);
        }
    }
}

// A 2 x 1 tile (3 x 2 bytes) placed at (2, 1) of a 4 x 2 sheet: rows stay rows, and the tile's last column
// and row are copied too.
TEST(SheetGrid, ATileIsCopiedWholeAtItsOrigin) {
    RgbPlanes sheet(4, 2, 9, 9, 9);
    RgbPlanes tile;
    tile.R = lvtest::plane(2, 1, {1, 2, 3,  //
                                  4, 5, 6});
    tile.G = lvtest::plane(2, 1, {11, 12, 13, 14, 15, 16});
    tile.B = lvtest::plane(2, 1, {21, 22, 23, 24, 25, 26});
    placeTile(sheet, tile, 2, 1);
    EXPECT_EQ(sheet.R, lvtest::plane(4, 2, {9, 9, 9, 9, 9,  //
                                            9, 9, 1, 2, 3,  //
                                            9, 9, 4, 5, 6}));
    EXPECT_EQ(sheet.G.at(4, 2), 16);
    EXPECT_EQ(sheet.B.at(2, 1), 21);
    EXPECT_THROW(placeTile(sheet, tile, 3, 1), std::out_of_range);
}
