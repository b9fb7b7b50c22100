#include "transitions/blockout/BlockGrid.h"

#include "core/Random.h"
#include "core/VbText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lv::blockout {

int32_t pictureRoot(int32_t W, int32_t H) {
    return roundEvenInt(std::sqrt(static_cast<double>(static_cast<int64_t>(W) * H)));
}

std::optional<Grid> wholeGrid(int32_t W, int32_t H, int32_t span) {
    const int32_t s = roundEvenInt(static_cast<double>(pictureRoot(W, H)) / span);
    if (s <= 0) return std::nullopt;
    Grid g;
    g.size = s;
    g.step = s;
    g.extent = s;
    g.tableCols = roundEvenInt(static_cast<double>(W) / s);
    g.tableRows = roundEvenInt(static_cast<double>(H) / s);
    g.cols = g.tableCols;
    g.rows = g.tableRows;
    g.cells = static_cast<double>(g.tableCols) * g.tableRows;
    return g;
}

std::optional<Grid> fractionalGrid(int32_t W, int32_t H, int32_t last) {
    const double s = static_cast<double>(pictureRoot(W, H)) / (last + 1);
    const int32_t t = roundEvenInt(s);
    if (s <= 0 || t < 1) return std::nullopt;
    Grid g;
    g.size = s;
    g.step = t;
    g.extent = static_cast<int32_t>(std::floor(s));  // x + px <= x + s for whole px
    g.cols = W / s;
    g.rows = H / s;
    g.cells = g.cols * g.rows;
    g.tableCols = roundEvenInt(g.cols);
    g.tableRows = roundEvenInt(g.rows);
    return g;
}

int32_t marksFor(int32_t j, int32_t span, double cells) {
    const double L = static_cast<double>(j) / span * cells / span * 2.0;
    return static_cast<int32_t>(std::floor(L)) + 1;
}

CellTable::CellTable(const Grid& grid)
    : grid_(grid), cells_(static_cast<size_t>(grid.tableCols + 1) * static_cast<size_t>(grid.tableRows + 1), 0) {}

bool CellTable::marked(int32_t c, int32_t r) const {
    return cells_[static_cast<size_t>(r) * static_cast<size_t>(grid_.tableCols + 1) + static_cast<size_t>(c)] != 0;
}

void CellTable::mark(int32_t c, int32_t r) {
    uint8_t& cell = cells_[static_cast<size_t>(r) * static_cast<size_t>(grid_.tableCols + 1) + static_cast<size_t>(c)];
    if (!cell) ++count_;
    cell = 1;
}

void CellTable::markFrame(int32_t m) {
    X_ = Random::next() * grid_.cols;
    Y_ = Random::next() * grid_.rows;
    for (int32_t k = 0; k < m && count_ < size(); ++k) {
        while (marked(roundEvenInt(X_), roundEvenInt(Y_))) {
            X_ = Random::next() * grid_.cols;
            Y_ = Random::next() * grid_.rows;
        }
        mark(roundEvenInt(X_), roundEvenInt(Y_));
    }
}

bool painted(Direction dir, bool marked, int32_t i, int32_t first, int32_t last) {
    if (dir == Direction::To) return (marked && i > first) || i == last;
    return (!marked && i < last) || i == first;
}

namespace {

// Pixels x1..x2 of rows y..y + extent (clipped to the picture) take the source. Neighbouring painted blocks
// of a row come here as one run: the source is the same for every block, so painting their union at once
// gives the bytes that painting them one by one gives.
void paintRun(RgbPlanes& frame, const Source& source, int32_t x1, int32_t x2, int32_t y, int32_t extent) {
    const int32_t H = frame.H();
    const size_t stride = static_cast<size_t>(frame.W()) + 1;
    const int32_t y2 = std::min(y + extent, H);
    const size_t run = static_cast<size_t>(x2 - x1 + 1);
    // A run across the whole width makes its rows one stretch of memory.
    const bool whole = run == stride;
    const size_t bytes = whole ? run * static_cast<size_t>(y2 - y + 1) : run;
    const int32_t rows = whole ? y : y2;
    const uint8_t colour[3] = {source.red, source.green, source.blue};
    for (int c = 0; c < 3; ++c) {
        ColorPlane& p = frame[c];
        for (int32_t py = y; py <= rows; ++py) {
            const size_t at = static_cast<size_t>(py) * stride + static_cast<size_t>(x1);
            if (source.planes)
                std::memcpy(p.data() + at, (*source.planes)[c].data() + at, bytes);
            else
                std::memset(p.data() + at, colour[c], bytes);
        }
    }
}

}  // namespace

void paintFrame(RgbPlanes& frame, const Source& source, const Grid& grid, const CellTable& table, Direction dir,
                int32_t i, int32_t first, int32_t last) {
    const int32_t W = frame.W(), H = frame.H();
    for (int32_t y = 0; y <= H; y += grid.step) {
        const int32_t r = roundEvenInt(y / grid.size);
        int32_t x1 = -1, x2 = -1;  // the run of painted columns gathered so far (none while x1 < 0)
        for (int32_t x = 0; x <= W; x += grid.step) {
            const int32_t c = roundEvenInt(x / grid.size);
            if (!painted(dir, table.marked(c, r), i, first, last)) continue;
            const int32_t end = std::min(x + grid.extent, W);
            if (x1 >= 0 && x <= x2 + 1) {
                x2 = std::max(x2, end);
                continue;
            }
            if (x1 >= 0) paintRun(frame, source, x1, x2, y, grid.extent);
            x1 = x;
            x2 = end;
        }
        if (x1 >= 0) paintRun(frame, source, x1, x2, y, grid.extent);
    }
}

}  // namespace lv::blockout
