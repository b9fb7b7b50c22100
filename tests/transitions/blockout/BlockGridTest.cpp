/*
 * Checks the block-out grid from the sizes in through the painted frames. wholeGrid and
 * fractionalGrid turn a picture's last column and row and a span into a pitch, a block extent and
 * a cell table; marksFor gives the cells each frame marks and CellTable picks them at random from
 * lv::Random; painted decides per block and frame whether it shows the source, and paintFrame
 * applies that over the picture. The last test builds a frame block by block and expects every
 * row-mask way chosen with useMaskWay to paint exactly the same pixels.
 */
#include "transitions/blockout/BlockGrid.h"

#include "core/Random.h"
#include "core/VbText.h"
#include "support/Planes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace lv::blockout;
using lv::Direction;

TEST(BlockGrid, WholeGridSizes) {
    struct Case {
        int W, H, span;
        int size, cols, rows;
    };
    // Columns: picture W and H as last indices, span, then the expected pitch, columns and rows; R
    // is the square root of W times H, and halves round to even, as in 10 / 4 = 2.5 giving 2.
    const Case cases[] = {
        {99, 99, 10, 10, 10, 10},  // R 99, s = nearest(9.9), cols = nearest(9.9)
        {10, 10, 4, 2, 5, 5},      // R 10, s = nearest(2.5) = 2
        {199, 99, 4, 35, 6, 3},    // R = nearest(140.36) = 140, cols nearest(5.69), rows nearest(2.83)
    };
    for (const auto& c : cases) {
        const auto g = wholeGrid(c.W, c.H, c.span);
        ASSERT_TRUE(g) << c.W << "x" << c.H;
        EXPECT_EQ(g->step, c.size);
        // For a whole grid the extent equals the pitch, and a block runs from its start to start +
        // extent inclusive, so it is one pixel longer than its pitch.
        EXPECT_EQ(g->extent, c.size) << "a block covers one column and row more than its pitch";
        EXPECT_EQ(g->tableCols, c.cols);
        EXPECT_EQ(g->tableRows, c.rows);
        EXPECT_EQ(g->cells, c.cols * c.rows);
    }
    // Without a pitch of at least one there is no grid at all.
    EXPECT_FALSE(wholeGrid(1, 1, 4)) << "R 1, s = nearest(0.25) = 0";
    EXPECT_FALSE(wholeGrid(0, 500, 4)) << "a picture one pixel wide has R 0";
}

TEST(BlockGrid, FractionalGridKeepsTheFraction) {
    // The size here is R / (span + 1); it is kept unrounded, the pitch is its rounding (20) and
    // the extent its floor (19), so blocks no longer overlap their neighbours.
    const auto g = fractionalGrid(99, 99, 4);  // s = 99 / 5 = 19.8
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->size, 19.8);
    EXPECT_EQ(g->step, 20);
    EXPECT_EQ(g->extent, 19);
    EXPECT_DOUBLE_EQ(g->cols, 5.0);
    EXPECT_EQ(g->tableCols, 5);
    EXPECT_FALSE(fractionalGrid(9, 9, 19)) << "s = 9 / 20 = 0.45, pitch 0";
    // 1.5 rounds to the even 2, so this pitch lies above its size while the extent stays at 1.
    const auto half = fractionalGrid(9, 9, 5);  // s = 1.5, pitch 2
    ASSERT_TRUE(half);
    EXPECT_EQ(half->step, 2);
    EXPECT_EQ(half->extent, 1);
}

TEST(BlockGrid, MarksPerFrame) {
    // 100 x 100, span 10: frame j marks 2j + 1 cells, 100 in the run.
    int total = 0;
    // Frame j of ten marks 1, 3, 5, ... 19 cells, and together they cover all 100 cells of the
    // grid.
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(marksFor(j, 10, 100), 2 * j + 1);
        total += marksFor(j, 10, 100);
    }
    EXPECT_EQ(total, 100);
    // 10 x 10, span 4, 25 cells: 1, 4 (3.125), 7 (6.25), 10 (9.375).
    const int m4[] = {1, 4, 7, 10};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(marksFor(j, 4, 25), m4[j]);
}

TEST(BlockGrid, EveryMarkFindsAFreshCellAndAFullTableStopsTheSearch) {
    // A fixed seed makes the cells chosen the same every run.
    lv::Random::start(17);
    const auto g = wholeGrid(99, 99, 10);
    CellTable table(*g);
    // The table has one cell more than the grid in each direction: 11 x 11 for a 10 x 10 grid.
    EXPECT_EQ(table.size(), 121);
    int total = 0;
    for (int j = 0; j < 10; ++j) {
        table.markFrame(marksFor(j, 10, g->cells));
        total += marksFor(j, 10, g->cells);
        // The count grows by exactly what each frame asked for, so no mark ever falls on a cell
        // already marked.
        EXPECT_EQ(table.markedCount(), total) << "frame " << j;
    }
    // 100 of the 121 cells end marked, leaving the extra row and column free.
    table.markFrame(0);  // the last frame draws but marks nothing
    EXPECT_EQ(table.markedCount(), 100);

    Grid tiny;
    tiny.cols = tiny.rows = 1;
    tiny.tableCols = tiny.tableRows = 1;
    CellTable full(tiny);
    // A table of 2 x 2 cells can take only four marks; asking for ten stops at four instead of
    // searching forever.
    full.markFrame(10);
    EXPECT_EQ(full.markedCount(), 4);
}

TEST(BlockGrid, PaintRules) {
    struct Case {
        Direction dir;
        bool marked;
        int i;
        bool painted;
    };
    // range 3..8
    const Case cases[] = {
        {Direction::To, true, 3, false},  {Direction::To, false, 3, false}, {Direction::To, true, 5, true},
        {Direction::To, false, 5, false}, {Direction::To, false, 8, true},  {Direction::From, true, 3, true},
        {Direction::From, false, 5, true}, {Direction::From, true, 5, false}, {Direction::From, false, 8, false},
    };
    // With range 3 .. 8, To paints nothing on frame 3 and everything on frame 8, marked cells
    // between; From paints everything on frame 3, nothing on frame 8 and unmarked cells between.
    for (const auto& c : cases)
        EXPECT_EQ(painted(c.dir, c.marked, c.i, 3, 8), c.painted)
            << (c.dir == Direction::To ? "To" : "From") << " marked " << c.marked << " frame " << c.i;
}

namespace {

// Every pixel of the frame must hold the painted value where inside() says, and 0 elsewhere.
void expectPainted(const lv::RgbPlanes& f, const std::function<bool(int, int)>& inside,
                   const std::function<int(int, int, int)>& value) {
    // The frames painted here start all zero, so any pixel outside the expected blocks must still
    // read 0.
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y <= f.H(); ++y)
            for (int x = 0; x <= f.W(); ++x)
                ASSERT_EQ(f[c].at(x, y), inside(x, y) ? value(c, x, y) : 0) << "plane " << c << " at " << x << "," << y;
}

}  // namespace

TEST(BlockGrid, PaintedBlocksCoverOneMoreColumnAndRowClippedToThePicture) {
    const auto g = wholeGrid(10, 10, 4);  // pitch 2, cells 0..5
    CellTable table(*g);
    // Pitch 2 and extent 2: cell 1 starts at x = 2 and covers columns 2 .. 4.
    table.mark(1, 0);  // block at (2, 0): pixels 2..4 by 0..2
    // This block would cover rows 10 .. 12 and columns 8 .. 10; clipping to a last index of 10
    // leaves row 10 alone.
    table.mark(4, 5);  // block at (8, 10): pixels 8..10 by 10 only
    lv::RgbPlanes frame(10, 10);
    // A null picture makes the source a solid colour, here 200, 100, 50.
    paintFrame(frame, Source{nullptr, 200, 100, 50}, *g, table, Direction::To, 5, 3, 8);
    const int colour[] = {200, 100, 50};
    expectPainted(
        frame,
        [](int x, int y) { return (x >= 2 && x <= 4 && y <= 2) || (x >= 8 && y == 10); },
        [&](int c, int, int) { return colour[c]; });
}

TEST(BlockGrid, FromPaintsUnmarkedBlocksWithTheSourceAtTheirPlace) {
    const auto g = wholeGrid(10, 10, 4);
    CellTable table(*g);
    // Every cell but (0, 0) is marked, so From on a middle frame paints only the block at the
    // origin, pixels 0 .. 2 by 0 .. 2.
    for (int r = 0; r <= 5; ++r)
        for (int c = 0; c <= 5; ++c)
            if (!(c == 0 && r == 0)) table.mark(c, r);
    const lv::RgbPlanes src = lvtest::patterned(10, 10);
    lv::RgbPlanes frame(10, 10);
    // A picture source is copied at each pixel's own place, not from the block's start.
    paintFrame(frame, Source{&src}, *g, table, Direction::From, 5, 3, 8);
    expectPainted(
        frame, [](int x, int y) { return x <= 2 && y <= 2; }, [&](int c, int x, int y) { return src[c].at(x, y); });
}

TEST(BlockGrid, FractionalGridLetsNeighbouringBlocksShareACell) {
    // 13 x 13 pixels (R 12), last 4: s = 2.4, pitch 2; the blocks at x = 4 and 6 both fall on cell 2
    // (4 / 2.4 = 1.67, 6 / 2.4 = 2.5 rounded to even), each covering floor(2.4) + 1 = 3 columns.
    const auto g = fractionalGrid(12, 12, 4);
    ASSERT_TRUE(g);
    CellTable table(*g);
    table.mark(2, 0);  // rows: y = 0 -> 0, y = 2 -> 0.83 -> 1
    lv::RgbPlanes frame(12, 12);
    // Frame 1 lies inside the range 0 .. 4, so only the marked cell is painted: blocks at x = 4
    // and 6, covering 4 .. 6 and 6 .. 8, join into columns 4 .. 8.
    paintFrame(frame, Source{nullptr, 9, 9, 9}, *g, table, Direction::To, 1, 0, 4);
    expectPainted(
        frame, [](int x, int y) { return x >= 4 && x <= 8 && y <= 2; }, [](int, int, int) { return 9; });
}

TEST(BlockGrid, EndFramesAreWhollyOrNotAtAllPainted) {
    const auto g = wholeGrid(10, 10, 4);
    CellTable table(*g);
    table.mark(2, 2);
    // The first and last frames ignore the marks, so marking cell (2, 2) changes neither result.
    for (auto [dir, i, all] : {std::tuple{Direction::To, 8, true}, std::tuple{Direction::To, 3, false},
                               std::tuple{Direction::From, 3, true}, std::tuple{Direction::From, 8, false}}) {
        lv::RgbPlanes frame(10, 10);
        paintFrame(frame, Source{nullptr, 7, 7, 7}, *g, table, dir, i, 3, 8);
        expectPainted(
            frame, [all](int, int) { return all; }, [](int, int, int) { return 7; });
    }
}

TEST(BlockGrid, PaintingThroughRowMasksPaintsWhatBlockByBlockPaints) {
    // Gaps, runs reaching the clipped right edge, rows of blocks sharing a cell, whole and fractional grids,
    // blocks one pixel longer than their pitch and blocks as long as it, pitches below and above sixteen, block
    // counts a multiple of sixteen or 64 and not; wide pictures with few and with many runs a row; every way of
    // finding a band's blocks, spreading a row mask and selecting a row.
    struct Case {
        int W, H;
        std::optional<Grid> grid;
    };
    const Case cases[] = {{22, 13, wholeGrid(22, 13, 4)},    {30, 17, fractionalGrid(30, 17, 9)},
                          {25, 25, fractionalGrid(25, 25, 4)}, {40, 9, wholeGrid(40, 9, 6)},
                          {199, 20, wholeGrid(199, 20, 20)},   {150, 30, fractionalGrid(150, 30, 14)},
                          {100, 30, fractionalGrid(100, 30, 7)},  // pitch 7, extent 6
                          {200, 45, wholeGrid(200, 45, 4)},       // pitch 22
                          {301, 40, wholeGrid(301, 40, 60)},      // pitch 2
                          {62, 20, wholeGrid(62, 20, 17)},        // pitch 2, 32 blocks: whole words of sixteen
                          {126, 20, wholeGrid(126, 20, 25)}};     // pitch 2, 64 blocks: one whole word of 64
    // One patterned picture large enough for the widest and tallest case; each case copies its
    // corner of it.
    const lv::RgbPlanes src = lvtest::patterned(301, 45);
    lv::Random::start(5);
    for (const auto& k : cases) {
        ASSERT_TRUE(k.grid);
        const Grid& g = *k.grid;
        lv::RgbPlanes source(k.W, k.H), under(k.W, k.H);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y <= k.H; ++y)
                for (int x = 0; x <= k.W; ++x) {
                    source[c].at(x, y) = src[c].at(x, y);
                    // The picture underneath is the source turned half round and altered, so a
                    // block painted where it should not be, or left out, shows up in the
                    // comparison.
                    under[c].at(x, y) = static_cast<uint8_t>(src[c].at(k.W - x, k.H - y) ^ 0x5a);
                }
        // 300 marks is more than some of these grids have cells, so those tables end full.
        for (int marks : {3, 12, 40, 300}) {
            CellTable table(g);
            table.markFrame(marks);
            const lv::RgbPlanes colour(k.W, k.H, 7, 8, 9);
            const lv::RgbPlanes* const sources[] = {&source, &colour};
            for (Direction dir : {Direction::To, Direction::From})
                for (const lv::RgbPlanes* from : sources) {
                    // The expected frame is built block by block: each block whose cell painted
                    // allows is copied from the source, clipped at W and H.
                    lv::RgbPlanes expected = under;
                    for (int y = 0; y <= k.H; y += g.step)
                        for (int x = 0; x <= k.W; x += g.step) {
                            // A block at pixel x falls on cell roundEvenInt(x / size), so on
                            // fractional grids two neighbouring blocks can share a cell and both
                            // be painted.
                            const int col = lv::roundEvenInt(x / g.size), row = lv::roundEvenInt(y / g.size);
                            if (!painted(dir, table.marked(col, row), 5, 3, 8)) continue;
                            for (int c = 0; c < 3; ++c)
                                for (int py = y; py <= std::min(y + g.extent, k.H); ++py)
                                    for (int px = x; px <= std::min(x + g.extent, k.W); ++px)
                                        expected[c].at(px, py) = (*from)[c].at(px, py);
                        }
                    // Every way of painting through row masks must give the same frame, for both
                    // directions and both kinds of source.
                    for (int way = 0; way < maskWays(); ++way) {
                        useMaskWay(way);
                        lv::RgbPlanes frame = under;
                        paintFrame(frame, from == &source ? Source{&source} : Source{nullptr, 7, 8, 9}, g, table, dir,
                                   5, 3, 8);
                        EXPECT_EQ(frame, expected) << k.W << "x" << k.H << ", " << marks << " marks"
                                                   << (from == &source ? "" : ", a colour") << ", way " << way;
                    }
                    // The way chosen with useMaskWay outlasts the call, so the last way is put
                    // back after each comparison.
                    useMaskWay(maskWays() - 1);
                }
        }
    }
}
