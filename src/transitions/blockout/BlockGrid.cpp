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

void paintBlock(RgbPlanes& frame, const Source& source, int32_t x, int32_t y, int32_t extent) {
    const int32_t W = frame.W(), H = frame.H();
    const int32_t x2 = std::min(x + extent, W), y2 = std::min(y + extent, H);
    const size_t run = static_cast<size_t>(x2 - x + 1);
    const uint8_t colour[3] = {source.red, source.green, source.blue};
    for (int c = 0; c < 3; ++c) {
        ColorPlane& p = frame[c];
        for (int32_t py = y; py <= y2; ++py) {
            uint8_t* dst = &p.at(x, py);
            if (source.planes)
                std::memcpy(dst, (*source.planes)[c].data() + static_cast<size_t>(py) * (W + 1) + x, run);
            else
                std::memset(dst, colour[c], run);
        }
    }
}

}  // namespace

void paintFrame(RgbPlanes& frame, const Source& source, const Grid& grid, const CellTable& table, Direction dir,
                int32_t i, int32_t first, int32_t last) {
    const int32_t W = frame.W(), H = frame.H();
    for (int32_t y = 0; y <= H; y += grid.step) {
        const int32_t r = roundEvenInt(y / grid.size);
        for (int32_t x = 0; x <= W; x += grid.step) {
            const int32_t c = roundEvenInt(x / grid.size);
            if (painted(dir, table.marked(c, r), i, first, last)) paintBlock(frame, source, x, y, grid.extent);
        }
    }
}

}  // namespace lv::blockout
