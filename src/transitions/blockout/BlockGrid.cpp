#include "transitions/blockout/BlockGrid.h"

#include "core/Random.h"
#include "core/VbText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A row pass through a mask costs about what a run costs per this many bytes of the row.
constexpr size_t kRunBytesPerSelect = 48;

// Most runs are a block or two wide, a few bytes each: moved 4, 8 or 16 bytes at a time, the last move ending
// on the run's last byte, they spare a library call per row.
void copyRow(uint8_t* to, const uint8_t* from, size_t n) {
    if (n < 4 || n >= 256) {
        std::memcpy(to, from, n);
    } else if (n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else {
        for (size_t i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    }
}

// Where painted pixels come from: a plane of the source, or one row of its colour serving every row.
struct From {
    const uint8_t* data = nullptr;
    size_t stride = 0;
    const uint8_t* row(int32_t y) const { return data + static_cast<size_t>(y) * stride; }
};

// The frame comes from memory, seldom from the cache, and the processor's own prefetching leaves the painting
// waiting on it at each row: the lines two rows down are asked for while a row is painted.
void prefetch(const uint8_t* p, size_t ahead) {
#if defined(__SSE2__)
    // the address may lie past the plane: a prefetch never faults, and integer arithmetic keeps it defined
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + ahead), _MM_HINT_T0);
#else
    (void)p, (void)ahead;
#endif
}

// A row that takes `from` where the mask's byte is 0xff and keeps its own byte where it is 0.
void selectRow(uint8_t* to, const uint8_t* from, const uint8_t* mask, size_t n, size_t ahead) {
    size_t x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= n; x += 16) {
        const auto at = [&](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x)); };
        if ((x & 63) == 0) prefetch(to + x, ahead);
        const __m128i m = at(mask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_or_si128(_mm_and_si128(m, at(from)), _mm_andnot_si128(m, at(to))));
    }
#endif
    for (; x < n; ++x) to[x] = mask[x] ? from[x] : to[x];
}

// Rows y..y2 take the source over the band's runs. Each pixel row is painted from left to right, so memory is met in order. A row crossed by many short runs is
// painted in one pass through a mask of the runs.
void paintBand(RgbPlanes& frame, const From (&from)[3], const Run* runs, size_t count, int32_t y, int32_t y2,
               std::vector<uint8_t>& mask) {
    const size_t stride = static_cast<size_t>(frame.W()) + 1;
    const bool select = count * kRunBytesPerSelect > stride;
    if (select) {
        mask.assign(stride, 0);
        for (size_t k = 0; k < count; ++k)
            std::fill(mask.begin() + runs[k].x1, mask.begin() + runs[k].x2 + 1, uint8_t{0xff});
    }
    for (int c = 0; c < 3; ++c)
        for (int32_t py = y; py <= y2; ++py) {
            uint8_t* to = frame[c].data() + static_cast<size_t>(py) * stride;
            const uint8_t* row = from[c].row(py);
            if (select) selectRow(to, row, mask.data(), stride, 2 * stride);
            else
                for (size_t k = 0; k < count; ++k) {
                    prefetch(to + runs[k].x1, 2 * stride);  // the run's first and last lines
                    prefetch(to + runs[k].x2, 2 * stride);
                    copyRow(to + runs[k].x1, row + runs[k].x1, static_cast<size_t>(runs[k].x2 - runs[k].x1 + 1));
                }
        }
}

}  // namespace

void paintedRuns(FrameRuns& out, int32_t W, int32_t H, const Grid& grid, const CellTable& table, Direction dir,
                 int32_t i, int32_t first, int32_t last) {
    out.runs.clear();
    out.bands.clear();
    const bool markedPainted = painted(dir, true, i, first, last);
    const bool unmarkedPainted = painted(dir, false, i, first, last);
    if (!markedPainted && !unmarkedPainted) return;
    // The cell column of every block column, the same in every band.
    std::vector<int32_t> cellOf;
    for (int32_t x = 0; x <= W; x += grid.step) cellOf.push_back(roundEvenInt(x / grid.size));
    for (int32_t y = 0; y <= H; y += grid.step) {
        const int32_t r = roundEvenInt(y / grid.size);
        const size_t begin = out.runs.size();
        for (size_t k = 0; k < cellOf.size(); ++k) {
            if (!(table.marked(cellOf[k], r) ? markedPainted : unmarkedPainted)) continue;
            const auto x = static_cast<int32_t>(k) * grid.step;
            const int32_t end = std::min(x + grid.extent, W);
            Run* const previous = out.runs.size() > begin ? &out.runs.back() : nullptr;
            if (previous && x <= previous->x2 + 1) previous->x2 = std::max(previous->x2, end);
            else out.runs.push_back({x, end});
        }
        if (out.runs.size() == begin) continue;
        Band band{y, std::min(y + grid.extent, H), begin, out.runs.size()};
        if (!out.bands.empty() && out.bands.back().y2 == y) {
            // The band above ends on this band's first row: that row takes both bands' runs, once.
            Band& above = out.bands.back();
            const size_t ub = out.runs.size();
            size_t a = above.begin, b = band.begin;
            while (a < above.end || b < band.end) {
                const Run next = (b == band.end || (a < above.end && out.runs[a].x1 <= out.runs[b].x1))
                                     ? out.runs[a++]
                                     : out.runs[b++];
                if (out.runs.size() > ub && next.x1 <= out.runs.back().x2 + 1)
                    out.runs.back().x2 = std::max(out.runs.back().x2, next.x2);
                else
                    out.runs.push_back(next);
            }
            --above.y2;
            out.bands.push_back({y, y, ub, out.runs.size()});
            if (++band.y > band.y2) continue;
        }
        out.bands.push_back(band);
    }
}

void paintFrame(RgbPlanes& frame, const Source& source, const Grid& grid, const CellTable& table, Direction dir,
                int32_t i, int32_t first, int32_t last) {
    const int32_t W = frame.W(), H = frame.H();
    FrameRuns painted;
    paintedRuns(painted, W, H, grid, table, dir, i, first, last);
    if (painted.bands.empty()) return;
    const size_t stride = static_cast<size_t>(W) + 1;
    std::vector<uint8_t> colours;
    From from[3];
    if (source.planes) {
        for (int c = 0; c < 3; ++c) from[c] = {(*source.planes)[c].data(), stride};
    } else {
        const uint8_t colour[3] = {source.red, source.green, source.blue};
        colours.resize(3 * stride);
        for (int c = 0; c < 3; ++c) {
            std::fill_n(colours.data() + c * stride, stride, colour[c]);
            from[c] = {colours.data() + c * stride, 0};
        }
    }
    std::vector<uint8_t> mask;
    for (const Band& b : painted.bands)
        paintBand(frame, from, painted.runs.data() + b.begin, b.end - b.begin, b.y, b.y2, mask);
}

}  // namespace lv::blockout
