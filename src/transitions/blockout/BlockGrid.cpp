#include "transitions/blockout/BlockGrid.h"

#include "core/Random.h"
#include "core/VbText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>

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
    : grid_(grid), size_((grid.tableCols + 1) * (grid.tableRows + 1)), cells_(static_cast<size_t>(size_) + 16, 0) {}

void CellTable::mark(int32_t c, int32_t r) {
    uint8_t& cell = cells_[static_cast<size_t>(r) * static_cast<size_t>(grid_.tableCols + 1) + static_cast<size_t>(c)];
    if (!cell) ++count_;
    cell = 1;
}

namespace {

// roundEvenInt without the library call: the conversion rounds as the current mode says, as nearbyint does. A frame
// of small blocks draws a candidate for each of its thousands of cells, and each band of blocks finds its row.
int32_t nearest(double v) { return _mm_cvtsd_si32(_mm_set_sd(v)); }

}  // namespace

void CellTable::markFrame(int32_t m) {
    X_ = Random::next() * grid_.cols;
    Y_ = Random::next() * grid_.rows;
    // Each candidate is tested and marked without a branch on whether it was free, which falls at random: a free
    // cell counts a mark, and a new candidate is drawn while marks are still to be made. This draws what searching
    // for each mark in turn draws, a candidate after every marked or found-marked cell until the m-th mark.
    const auto stride = static_cast<size_t>(grid_.tableCols + 1);
    for (int32_t k = 0; k < m && count_ < size_;) {
        uint8_t& cell = cells_[static_cast<size_t>(nearest(Y_)) * stride + static_cast<size_t>(nearest(X_))];
        const int32_t fresh = cell ^ 1;
        cell = 1;
        count_ += fresh;
        k += fresh;
        if (k == m || count_ == size_) break;
        X_ = Random::next() * grid_.cols;
        Y_ = Random::next() * grid_.rows;
    }
}

bool painted(Direction dir, bool marked, int32_t i, int32_t first, int32_t last) {
    if (dir == Direction::To) return (marked && i > first) || i == last;
    return (!marked && i < last) || i == first;
}

namespace {

// A row pass through a mask costs about what a run costs per this many bytes of the row.
constexpr size_t kRunBytesPerSelect = 48;

// Where painted pixels come from: a plane of the source, or one row of its colour serving every row.
struct From {
    const uint8_t* data = nullptr;
    size_t stride = 0;
    const uint8_t* row(int32_t y) const { return data + static_cast<size_t>(y) * stride; }
};

__m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The frame comes from memory, seldom from the cache, and the processor's own prefetching leaves the painting
// waiting on it at each row: the lines two rows down, which the same blocks paint, are asked for ahead.
void prefetch(const uint8_t* p, size_t ahead) {
    // the address may lie past the plane: a prefetch never faults, and integer arithmetic keeps it defined
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + ahead), _MM_HINT_T0);
}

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

// A row takes `from` where the mask's byte is 0xff and keeps its own byte where it is 0. A line of 64 bytes the
// mask leaves alone is neither read nor written: the pass meets in memory the lines of the painted blocks alone.
// Both rows are asked for ahead, and both cache lines each 64 bytes may span (a row need not start on one).
void selectRow(uint8_t* to, const uint8_t* from, const uint8_t* mask, size_t n, size_t ahead) {
    const auto select = [&](size_t x) {
        const __m128i m = load16(mask + x);
        store16(to + x, _mm_or_si128(_mm_and_si128(m, load16(from + x)), _mm_andnot_si128(m, load16(to + x))));
    };
    size_t x = 0;
    for (; x + 64 <= n; x += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(load16(mask + x), load16(mask + x + 16)),
                                         _mm_or_si128(load16(mask + x + 32), load16(mask + x + 48)));
        if (_mm_movemask_epi8(any) == 0) continue;
        prefetch(to + x, ahead);
        prefetch(to + x, ahead + 63);
        prefetch(from + x, ahead);
        prefetch(from + x, ahead + 63);
        for (size_t k = 0; k < 64; k += 16) select(x + k);
    }
    for (; x + 16 <= n; x += 16) select(x);
    for (; x < n; ++x)
        if (mask[x]) to[x] = from[x];
}

// The same 64 bytes at a time with AVX-512: the mask's bytes as the bits of a mask register, the source's painted
// bytes loaded and stored under it, the frame's own bytes left unread.
[[gnu::target("avx512f,avx512bw")]] void selectRowMasked(uint8_t* to, const uint8_t* from, const uint8_t* mask,
                                                           size_t n, size_t ahead) {
    for (size_t x = 0; x < n; x += 64) {
        const __mmask64 inside = n - x >= 64 ? ~__mmask64{0} : (__mmask64{1} << (n - x)) - 1;
        const __mmask64 m = _mm512_movepi8_mask(_mm512_maskz_loadu_epi8(inside, mask + x));
        if (!m) continue;
        prefetch(to + x, ahead);
        prefetch(to + x, ahead + 63);
        prefetch(from + x, ahead);
        prefetch(from + x, ahead + 63);
        _mm512_mask_storeu_epi8(to + x, m, _mm512_maskz_loadu_epi8(m, from + x));
    }
}

}  // namespace

namespace {

int& maskWay() {
    static int way = maskWays() - 1;
    return way;
}

// Block k's mask byte over its pitch, and where its extent reaches the next block's first column, that column too.
// on[k] for block k, on[-1] 0.
void spreadByBlocks(uint8_t* mask, const uint8_t* on, size_t blocks, size_t step, bool reach) {
    for (size_t k = 0; k < blocks; ++k) {
        uint8_t* const at = mask + k * step;
        const __m128i v = _mm_set1_epi8(static_cast<char>(on[k]));
        for (size_t j = 0; j < step; j += 16) store16(at + j, v);  // the overshoot written over by the next block
        if (reach) *at |= on[k - 1];
    }
}

// The same sixteen pixels at a time: each takes its block's byte, and a block's first pixel the byte of the block
// before where that reaches it (reachAt null where no block reaches past its pitch).
[[gnu::target("ssse3")]] void spreadByShuffles(uint8_t* mask, const uint8_t* on, const std::vector<int32_t>& firstOf,
                                               const uint8_t* ownAt, const uint8_t* reachAt) {
    for (size_t c = 0; c < firstOf.size(); ++c) {
        const __m128i v = load16(on + firstOf[c]);
        __m128i m = _mm_shuffle_epi8(v, load16(ownAt + 16 * c));
        if (reachAt) m = _mm_or_si128(m, _mm_shuffle_epi8(v, load16(reachAt + 16 * c)));
        store16(mask + 16 * c, m);
    }
}

// The same 64 pixels at a time by byte permutations (AVX-512 VBMI), the pixels that are no block's first masked off
// the previous block's reach. The blocks' bytes are made in the register from bits (bit p of the words is on_[p]):
// loaded from the bytes just stored, each piece would wait for those stores to reach the cache.
[[gnu::target("avx512f,avx512bw,avx512vbmi")]] void spreadByPermutes(uint8_t* mask, const uint64_t* placed,
                                                                      const std::vector<int32_t>& firstOf,
                                                                      const uint8_t* ownAt, const uint8_t* reachAt) {
    for (size_t c = 0; c < firstOf.size(); ++c) {
        const auto f = static_cast<size_t>(firstOf[c]);
        const size_t s = f % 64;  // the next word's bits shifted in twice, as a shift by 64 would shift by none
        const __m512i v = _mm512_movm_epi8((placed[f / 64] >> s) | ((placed[f / 64 + 1] << 1) << (63 - s)));
        // the zero-masking form with every lane kept: GCC 12's plain form starts from a vector it calls unset
        __m512i m = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, _mm512_loadu_si512(ownAt + 64 * c), v);
        if (reachAt) {
            const __m512i at = _mm512_loadu_si512(reachAt + 64 * c);
            m = _mm512_or_si512(m, _mm512_maskz_permutexvar_epi8(~_mm512_movepi8_mask(at), at, v));
        }
        _mm512_storeu_si512(mask + 64 * c, m);
    }
}

}  // namespace

int maskWays() {
    static const int ways = [] {
        __builtin_cpu_init();
        if (!__builtin_cpu_supports("ssse3")) return 1;
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") ? 3 : 2;
    }();
    return ways;
}

void useMaskWay(int way) { maskWay() = std::clamp(way, 0, maskWays() - 1); }

PaintedRows::PaintedRows(int32_t W, int32_t H, const Grid& grid, const CellTable& table, Direction dir, int32_t i,
                         int32_t first, int32_t last)
    : W_(W), H_(H), grid_(grid), table_(table), markedPainted_(painted(dir, true, i, first, last)),
      unmarkedPainted_(painted(dir, false, i, first, last)) {
    if (none() || all()) return;
    cellPerBlock_ = true;
    for (int32_t x = 0; x <= W; x += grid.step) {
        cellOf_.push_back(nearest(x / grid.size));
        cellPerBlock_ = cellPerBlock_ && cellOf_.back() + 1 == static_cast<int32_t>(cellOf_.size());
    }
    const size_t n = static_cast<size_t>(W) + 1, step = static_cast<size_t>(grid.step);
    // room for the last block's whole pitch in sixteen-byte stores, and for whole pieces of 64
    const size_t room = n + step + 64;
    for (Band& m : bands_) m.mask.resize(room);
    both_.resize(room);
    on_.resize(cellOf_.size() + 65);  // 64 bytes from any block's place
    edges_.resize(cellOf_.size() / 64 + 1);  // 64 blocks a word, through the byte past the last block
    onBits_.resize(cellOf_.size() / 64 + 2);
    // Sixteen pixels of a pitch of 2 or more reach at most 10 blocks' bytes, the one before them included; 64
    // pixels at most 34.
    piece_ = step < 2 || maskWay() == 0 ? 0 : (maskWay() == 1 ? 16 : 64);
    if (!piece_) return;
    const size_t pieces = (n + piece_ - 1) / piece_;
    firstOf_.resize(pieces);
    ownAt_.resize(piece_ * pieces);
    reachAt_.resize(piece_ * pieces);
    // pixel x is pixel `within` of block k, counted along without a division a pixel
    for (size_t c = 0, x = 0, k = 0, within = 0; c < pieces; ++c) {
        const size_t first = k;  // the place in on_ of the block before the first pixel's
        firstOf_[c] = static_cast<int32_t>(first);
        for (size_t j = 0; j < piece_; ++j, ++x) {
            ownAt_[x] = static_cast<uint8_t>(k + 1 - first);
            reachAt_[x] = within == 0 && k > 0 ? static_cast<uint8_t>(k - first) : 0x80;
            if (++within == step) {
                within = 0;
                ++k;
            }
        }
    }
}

namespace {

// Which of a band's blocks are painted (no branch on the marks, which fall at random), and where runs of them start
// and end: a run starts at each painted block after an unpainted one and has ended at each unpainted block after a
// painted one (the bytes past the last block are 0). Where block columns are cell columns (cells not null) the
// blocks come from the cells in the same step, so that no load waits for stores of its bytes not yet in the cache;
// elsewhere on[0 .. blocks) holds them. The places are kept as bits, the block before each taken from the register;
// returns how many runs start.
struct BlockRule {
    const uint8_t* cells;  // the band's table row where block k is cell k, or null
    uint8_t* on;           // 0xff for a painted block, 0 elsewhere; 64 bytes writable from any block's place
    size_t blocks;
    uint8_t ifMarked, ifUnmarked;
};

// Sixteen blocks at a time; the starts counted in bytes of 1 summed by the sum of absolute differences: no bit count,
// which the baseline processor lacks and a library call would stand in for.
size_t findEdgesBy16(const BlockRule& rule, Edges* edges) {
    const __m128i one = _mm_set1_epi8(1), zero = _mm_setzero_si128(),
                  im = _mm_set1_epi8(static_cast<char>(rule.ifMarked)),
                  iu = _mm_set1_epi8(static_cast<char>(rule.ifUnmarked)),
                  lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i sums = zero, before = zero;
    for (size_t w = 0; 64 * w <= rule.blocks; ++w) {
        uint64_t starts = 0, ends = 0;
        for (size_t j = 0, k = 64 * w; j < 64 && k <= rule.blocks; j += 16, k += 16) {
            __m128i now;
            if (rule.cells) {
                const __m128i marked = _mm_cmpgt_epi8(load16(rule.cells + k), zero);  // the table's rows padded
                const auto left = static_cast<char>(std::min<size_t>(rule.blocks - k, 16));
                now = _mm_and_si128(_mm_cmplt_epi8(lanes, _mm_set1_epi8(left)),
                                    _mm_or_si128(_mm_and_si128(marked, im), _mm_andnot_si128(marked, iu)));
                store16(rule.on + k, now);
            } else {
                now = load16(rule.on + k);
            }
            const __m128i prev = _mm_or_si128(_mm_slli_si128(now, 1), _mm_srli_si128(before, 15));
            const __m128i start = _mm_andnot_si128(prev, now);
            sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(start, one), zero));
            starts |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(start))) << j;
            ends |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_andnot_si128(now, prev)))) << j;
            before = now;
        }
        edges[w] = {starts, ends};
    }
    return static_cast<size_t>(_mm_cvtsi128_si64(sums)) +
           static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

// The same 64 blocks at a time in mask registers (AVX-512), the starts counted by the bit count these processors
// have. A frame of small blocks has hundreds of bands of hundreds of blocks. The blocks are also kept as bits, bit
// p of placed[] for on[p - 1] (bit 0 the block before the first), through the word past the last block's.
[[gnu::target("avx512f,avx512bw,popcnt")]] size_t findEdgesBy64(const BlockRule& rule, Edges* edges, uint64_t* placed) {
    const __mmask64 im = rule.ifMarked ? ~__mmask64{0} : 0, iu = rule.ifUnmarked ? ~__mmask64{0} : 0;
    size_t count = 0;
    uint64_t before = 0;
    for (size_t k = 0; k <= rule.blocks; k += 64) {
        const size_t left = rule.blocks - k;
        const __mmask64 inside = left >= 64 ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
        __mmask64 now;
        if (rule.cells) {
            const __m512i row = _mm512_maskz_loadu_epi8(inside, rule.cells + k);
            const __mmask64 marked = _mm512_test_epi8_mask(row, row);
            now = ((marked & im) | (~marked & iu)) & inside;
            _mm512_storeu_si512(rule.on + k, _mm512_movm_epi8(now));
        } else {
            const __m512i on = _mm512_maskz_loadu_epi8(inside, rule.on + k);
            now = _mm512_test_epi8_mask(on, on);
        }
        const uint64_t prev = (now << 1) | (before >> 63);
        const uint64_t starts = now & ~prev;
        count += static_cast<size_t>(__builtin_popcountll(starts));
        edges[k / 64] = {starts, prev & ~now};
        placed[k / 64] = prev;
        before = now;
    }
    placed[rule.blocks / 64 + 1] = before >> 63;
    return count;
}

// The union of two rows' masks, n bytes rounded up to whole vectors (the masks have the room).
void unionOf(uint8_t* to, const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t x = 0; x < n; x += 16) store16(to + x, _mm_or_si128(load16(a + x), load16(b + x)));
}

[[gnu::target("avx512f")]] void unionWide(uint8_t* to, const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t x = 0; x < n; x += 64)
        _mm512_storeu_si512(to + x, _mm512_or_si512(_mm512_loadu_si512(a + x), _mm512_loadu_si512(b + x)));
}

}  // namespace

const PaintedRows::Band& PaintedRows::band(int32_t b) {
    Band& m = bands_[b & 1];
    if (m.index == b) return m;
    m.index = b;
    const int32_t r = nearest(b * grid_.step / grid_.size);
    const auto step = static_cast<size_t>(grid_.step);
    const uint8_t ifMarked = markedPainted_ ? 0xff : 0, ifUnmarked = unmarkedPainted_ ? 0xff : 0;
    const uint8_t* const cells = table_.row(r);
    uint8_t* const on = on_.data() + 1;
    const size_t blocks = cellOf_.size();
    if (!cellPerBlock_)
        for (size_t k = 0; k < blocks; ++k) {
            const auto marked = static_cast<uint8_t>(-cells[cellOf_[k]]);
            on[k] = static_cast<uint8_t>((marked & ifMarked) | (~marked & ifUnmarked));
        }
    const BlockRule rule{cellPerBlock_ ? cells : nullptr, on, blocks, ifMarked, ifUnmarked};
    const size_t starts = maskWay() == 2 ? findEdgesBy64(rule, edges_.data(), onBits_.data())
                                         : findEdgesBy16(rule, edges_.data());
    const bool reach = grid_.extent >= grid_.step;
    const uint8_t* const reachAt = reach ? reachAt_.data() : nullptr;
    if (piece_ == 16) spreadByShuffles(m.mask.data(), on_.data(), firstOf_, ownAt_.data(), reachAt);
    else if (piece_ == 64) spreadByPermutes(m.mask.data(), onBits_.data(), firstOf_, ownAt_.data(), reachAt);
    else spreadByBlocks(m.mask.data(), on, blocks, step, reach);
    // Neighbouring painted blocks make one run (the source is the same for every block, so painting their union
    // gives the bytes that painting them one by one gives). Few runs, long ones, are listed.
    m.runs.clear();
    m.any = starts > 0;
    m.byRuns = starts * kRunBytesPerSelect <= static_cast<size_t>(W_) + 1;
    if (!m.byRuns) return m;
    // The i-th start and the i-th end make a run; the set bits found lowest first (no bit count needed).
    const auto at = [](size_t word, uint64_t bits) { return static_cast<int32_t>(64 * word) + __builtin_ctzll(bits); };
    for (size_t w = 0; w < edges_.size(); ++w)
        for (uint64_t bits = edges_[w].start; bits; bits &= bits - 1)
            m.runs.push_back({at(w, bits) * grid_.step, 0});
    auto run = m.runs.begin();
    for (size_t w = 0; w < edges_.size(); ++w)
        for (uint64_t bits = edges_[w].end; bits; bits &= bits - 1)
            (run++)->x2 = std::min((at(w, bits) - 1) * grid_.step + grid_.extent, W_);
    return m;
}

void PaintedRows::seek(int32_t y) {
    // rows come from the top down: a band's rows, then the next band's, found without a division a row
    if (y >= top_ && y < top_ + grid_.step) return;
    if (y >= top_ + grid_.step && y < top_ + 2 * grid_.step) {
        ++b_;
        top_ += grid_.step;
        return;
    }
    b_ = y / grid_.step;
    top_ = b_ * grid_.step;
}

PaintedRows::Row PaintedRows::row(int32_t y) {
    seek(y);
    const int32_t b = b_;
    const Band& own = band(b);
    const auto of = [](const Band& band) {
        return Row{band.any ? band.mask.data() : nullptr, band.byRuns ? &band.runs : nullptr};
    };
    if (!shared(y)) return of(own);
    const Band& up = band(b - 1);
    if (!up.any) return of(own);
    if (!own.any) return of(up);
    (maskWay() == 2 ? unionWide : unionOf)(both_.data(), own.mask.data(), up.mask.data(), static_cast<size_t>(W_) + 1);
    return Row{both_.data(), nullptr};
}

bool PaintedRows::shared(int32_t y) {
    // a block is at most one row taller than its pitch: only the band above can reach a band's rows
    seek(y);
    return b_ > 0 && y - top_ + grid_.step <= grid_.extent;
}

int32_t PaintedRows::through(int32_t y) {
    return shared(y) ? y : std::min(top_ + grid_.step - 1, H_);
}

void paintFrame(RgbPlanes& frame, const Source& source, const Grid& grid, const CellTable& table, Direction dir,
                int32_t i, int32_t first, int32_t last) {
    const int32_t W = frame.W(), H = frame.H();
    PaintedRows rows(W, H, grid, table, dir, i, first, last);
    if (rows.none()) return;
    const size_t n = static_cast<size_t>(W) + 1;
    const uint8_t colour[3] = {source.red, source.green, source.blue};
    if (rows.all()) {
        for (int c = 0; c < 3; ++c) {
            if (source.planes) std::memcpy(frame[c].data(), (*source.planes)[c].data(), frame[c].size());
            else std::memset(frame[c].data(), colour[c], frame[c].size());
        }
        return;
    }
    std::vector<uint8_t> colours;
    From from[3];
    if (source.planes) {
        for (int c = 0; c < 3; ++c) from[c] = {(*source.planes)[c].data(), n};
    } else {
        colours.resize(3 * n);
        for (int c = 0; c < 3; ++c) {
            std::fill_n(colours.data() + c * n, n, colour[c]);
            from[c] = {colours.data() + c * n, 0};
        }
    }
    const bool wide = maskWay() == 2;
    // Rows painted alike (a band's own rows), each plane's in turn, from the top down: memory is met in order.
    for (int32_t y = 0; y <= H;) {
        const PaintedRows::Row r = rows.row(y);
        const int32_t y2 = rows.through(y);
        for (int c = 0; r.mask && c < 3; ++c)
            for (int32_t py = y; py <= y2; ++py) {
                uint8_t* const to = frame[c].data() + static_cast<size_t>(py) * n;
                const uint8_t* const row = from[c].row(py);
                if (!r.runs) {
                    (wide ? selectRowMasked : selectRow)(to, row, r.mask, n, 2 * n);
                    continue;
                }
                for (const Run& run : *r.runs) {
                    prefetch(to + run.x1, 2 * n);  // the run's first and last lines, of the frame and the source
                    prefetch(to + run.x2, 2 * n);
                    prefetch(row + run.x1, 2 * n);
                    prefetch(row + run.x2, 2 * n);
                    copyRow(to + run.x1, row + run.x1, static_cast<size_t>(run.x2 - run.x1 + 1));
                }
            }
        y = y2 + 1;
    }
}

}  // namespace lv::blockout
