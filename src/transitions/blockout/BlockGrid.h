#pragma once
// The block-out's grid, its table of marked cells and the painting of one frame. The picture is cut into
// square blocks; cells are marked at random, more on each frame; a block shows the source according to its
// cell's mark and the frame's place in the range.
#include "planes/ColorPlane.h"
#include "run/Call.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lv::blockout {

inline constexpr const char* kTooManyFrames = "Too many frames for this image size!";

// Blocks start every `step` pixels across and down; the block at (x, y) belongs to the cell
// (nearest(x / size), nearest(y / size)) and a painted block covers x..x + extent, y..y + extent.
// Marks fall on the cells (nearest(u * cols), nearest(u * rows)), all inside the table 0..tableCols by
// 0..tableRows.
struct Grid {
    double size = 0;
    int32_t step = 0;
    int32_t extent = 0;
    double cols = 0, rows = 0, cells = 0;
    int32_t tableCols = 0, tableRows = 0;
};

// R: nearest(sqrt(W * H)) for a picture of highest indices W, H.
int32_t pictureRoot(int32_t W, int32_t H);

// The plain procedures' and BlockOut2Stored's grid for span frames: size nearest(R / span), whole numbers
// throughout. Nothing when the block would be smaller than a pixel.
std::optional<Grid> wholeGrid(int32_t W, int32_t H, int32_t span);

// BlockOutFromStored's grid for last + 1 mixed frames: size R / (last + 1) kept as a fraction, pitch its
// nearest whole number, cols and rows fractions. Nothing when the pitch would be below one pixel.
std::optional<Grid> fractionalGrid(int32_t W, int32_t H, int32_t last);

// How many cells frame j of span marks: floor(((j / span) * cells / span) * 2) + 1.
int32_t marksFor(int32_t j, int32_t span, double cells);

class CellTable {
public:
    explicit CellTable(const Grid& grid);
    bool marked(int32_t c, int32_t r) const {
        return cells_[static_cast<size_t>(r) * static_cast<size_t>(grid_.tableCols + 1) + static_cast<size_t>(c)] != 0;
    }
    // The cells of table row r, 1 where marked and 0 elsewhere (and readable sixteen bytes past its end).
    const uint8_t* row(int32_t r) const {
        return cells_.data() + static_cast<size_t>(r) * static_cast<size_t>(grid_.tableCols + 1);
    }
    int32_t markedCount() const { return count_; }
    int32_t size() const { return size_; }

    // One frame's draws from the shared generator: a first candidate drawn on every frame, then m marks,
    // each on the first candidate cell not yet marked; a candidate pair lasts from one mark to the next.
    // When every cell is marked no further mark can be made and the search stops.
    void markFrame(int32_t m);
    void mark(int32_t c, int32_t r);

private:
    const Grid grid_;
    const int32_t size_;
    std::vector<uint8_t> cells_;  // sixteen bytes past the last row, so that a row can be read sixteen cells at a time
    int32_t count_ = 0;
    double X_ = 0, Y_ = 0;
};

// To: nothing on the first frame, the marked cells' blocks after it, everything on the last.
// From: everything on the first frame, the unmarked cells' blocks after it, nothing on the last.
bool painted(Direction dir, bool marked, int32_t i, int32_t first, int32_t last);

// Where runs of painted blocks start and end, 64 blocks a word.
struct Edges {
    uint64_t start, end;  // bit j: block 64w + j starts a run; the run before it ended at the block before
};

// What a painted pixel takes: the source planes' value at its place, or one colour.
struct Source {
    const RgbPlanes* planes = nullptr;
    uint8_t red = 0, green = 0, blue = 0;
};

// The pixels frame i paints, row by row: a mask of the row's W + 1 pixels, 0xff where a block the rule selects
// covers the pixel and 0 elsewhere, and where the row has few runs of painted pixels (neighbouring painted blocks
// make one run), the runs. A row that two bands of blocks cover (a block reaches one row past its pitch) takes both
// bands' blocks.
struct Run {
    int32_t x1, x2;  // inclusive
};
class PaintedRows {
public:
    PaintedRows(int32_t W, int32_t H, const Grid& grid, const CellTable& table, Direction dir, int32_t i,
                int32_t first, int32_t last);
    bool all() const { return markedPainted_ && unmarkedPainted_; }  // every block, the whole picture
    bool none() const { return !markedPainted_ && !unmarkedPainted_; }

    struct Row {
        const uint8_t* mask;            // nothing where the row paints no pixel
        const std::vector<Run>* runs;   // nothing where the row has many runs
    };
    // Row y, valid until the next call; rows are asked for from the top down.
    Row row(int32_t y);
    // The last row painted as row y is.
    int32_t through(int32_t y);

private:
    // The blocks of band b, whose rows start at b x step.
    struct Band {
        int32_t index = -1;
        bool any = false, byRuns = false;
        std::vector<uint8_t> mask;
        std::vector<Run> runs;
    };
    const Band& band(int32_t b);
    bool shared(int32_t y);  // a row of two bands
    void seek(int32_t y);    // b_ and top_ for row y

    const int32_t W_, H_;
    const Grid& grid_;
    const CellTable& table_;
    const bool markedPainted_, unmarkedPainted_;
    bool cellPerBlock_ = false;    // block column k is cell column k (a whole grid)
    size_t piece_ = 0;             // masks spread by shuffles (16) or permutations (64) of so many pixels, or 0
    std::vector<int32_t> cellOf_;  // the cell column of every block column, the same in every band
    std::vector<uint8_t> on_;      // 0xff where a block of the band is painted, block k at k + 1 after a 0
    std::vector<uint64_t> onBits_; // the same as bits, bit p for on_[p] (found 64 blocks at a time)
    std::vector<Edges> edges_;     // of the band being found, 64 blocks a word
    // For each piece of a row: the first block it reaches (its place in on_, the block before it included), and
    // the place in the piece's bytes of on_ from there that each pixel takes, as its block's pixel and (0x80,
    // nothing, where the pixel is no block's first) as the previous block's reach.
    std::vector<int32_t> firstOf_;
    std::vector<uint8_t> ownAt_, reachAt_;
    Band bands_[2];                // bands b and b - 1 by the parity of b
    std::vector<uint8_t> both_;    // a row of two bands
    int32_t b_ = 0, top_ = 0;  // the band of the row last asked for, and its first row
};

// The ways a frame is painted: masks spread block by block and rows selected sixteen bytes at a time (every
// processor); masks spread by byte shuffles sixteen pixels at a time (SSSE3); masks spread by byte permutations and
// rows selected under mask registers, 64 pixels at a time (AVX-512 with VBMI). The last the processor has is used;
// tests take each in turn.
int maskWays();
void useMaskWay(int way);  // 0 .. maskWays() - 1

// Paints every block of frame i that the rule selects into the frame, in place.
void paintFrame(RgbPlanes& frame, const Source& source, const Grid& grid, const CellTable& table, Direction dir,
                int32_t i, int32_t first, int32_t last);

}  // namespace lv::blockout
