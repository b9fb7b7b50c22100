#include "transitions/blockout/BlockOutProcedures.h"

#include "core/Random.h"
#include "core/StoredAnimation.h"
#include "host/HostObject.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/blockout/BlockGrid.h"

#include <optional>

namespace lv {

namespace {

using blockout::CellTable;
using blockout::Direction;
using blockout::Grid;

// The marks of frame i of first..last: a candidate is drawn on every frame, cells are marked before the last.
void markFrame(CellTable& table, const Grid& grid, int32_t i, int32_t first, int32_t last) {
    table.markFrame(i < last ? blockout::marksFor(i - first, last - first, grid.cells) : 0);
}

// The size test comes before the lock and changes nothing; the generator starts from the clock; each
// frame reports its place in the range; the run ends with a refresh and the status display set to 0 and
// closed.
void plainBlockOut(const QString& text, Direction dir, const RunSnapshot& dialog) {
    std::optional<Grid> grid;
    std::optional<CellTable> table;
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.lock = LockPoint::BeforeSource;
    d.colour = ColourPlanes::Bytes;
    d.progress = Progress::Relative;
    d.bracket.refreshBeforeClose = true;
    d.bracket.statusZero = true;
    d.beforeLock = [&](HostObject& host, const PlainStart& st) {
        grid = blockout::wholeGrid(st.W, st.H, st.last - st.first);
        if (!grid) {
            host.Quo_MessageBox(blockout::kTooManyFrames);
            return false;
        }
        table.emplace(*grid);
        Random::startFromClock();  // nothing draws between here and the first frame
        return true;
    };
    int32_t first = 0, last = 0;
    runPlainTransition(d, first, last, text, dialog, [&](PlainStep& s) {
        markFrame(*table, *grid, s.i, s.first, s.last);
        const blockout::Source source{s.source, s.colour.r, s.colour.g, s.colour.b};
        blockout::paintFrame(s.frame, source, *grid, *table, dir, s.i, s.first, s.last);
        return Written::Frame;
    });
}

// BlockOut2Stored finds the picture too small only once the host is locked; it then gives the host back
// and changes nothing.
struct TooManyFrames {};

}  // namespace

void BlockOut2Swap(const RunSnapshot& dialog) { plainBlockOut(kSwap, Direction::To, dialog); }
void BlockOut2Color(const RunSnapshot& dialog) { plainBlockOut(kPrimaryColor, Direction::To, dialog); }
void BlockOutFromSwap(const RunSnapshot& dialog) { plainBlockOut(kSwap, Direction::From, dialog); }
void BlockOutFromColor(const RunSnapshot& dialog) { plainBlockOut(kPrimaryColor, Direction::From, dialog); }

void BlockOut2Stored(int32_t& first, int16_t& slot) {
    // The generator is not restarted: the run continues the sequence wherever the last draw left it.
    // The host is locked once the slot's header is read and a second time once the grid is made; a picture
    // too small for the range gives the pointer and the lock back without touching the status display.
    HostObject host;
    std::optional<RunBracket> locked;
    std::optional<Grid> grid;
    std::optional<CellTable> table;
    StoredFrameDescription d;
    d.bounds = StoredBounds{5, 4};
    d.bracket = kNoBracket;
    try {
        runStoredTo(
            d, first, slot,
            [&](StoredStep& s) {
                const int32_t last = s.run.T - 1;
                markFrame(*table, *grid, s.i, s.run.frame, last);
                blockout::paintFrame(s.frame, blockout::Source{&s.stored}, *grid, *table, Direction::To, s.i,
                                     s.run.frame, last);
                return Written::Frame;
            },
            [&](HostObject&, const StoredCounts& run) {
                locked.emplace(host, BracketStyle{.lock = true, .statusClose = false});
                grid = blockout::wholeGrid(host.Quo_BufferWidth(), host.Quo_BufferHeight(), run.T - 1 - run.frame);
                if (!grid) {
                    host.Quo_MessageBox(blockout::kTooManyFrames);
                    throw TooManyFrames{};
                }
                table.emplace(*grid);
                host.Quo_Lock();
                host.Quo_ChangePointer(11);
            });
    } catch (const TooManyFrames&) {
        // The slot file is closed as the run unwinds; then the pointer and the lock go back.
        locked->close();
        return;
    }
    // The end of the run: the status display, the pointer, and one unlock for the two locks.
    host.quo_StatusClose();
    locked->close();
}

void BlockOutFromStored(int32_t& last, int16_t& slot) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight();
    const int32_t W = host.Quo_BufferWidth();
    // A missing slot is reported by the stored frame ("Slot Empty") and no slot file is made; a picture too
    // small for the range is refused before any frame is added.
    const std::optional<Grid> grid = blockout::fractionalGrid(W, H, last);
    if (slotExists(slot) && !grid) {
        host.Quo_MessageBox(blockout::kTooManyFrames);
        return;
    }
    std::optional<CellTable> table;
    StoredFrameDescription d;
    d.bounds = StoredBounds{5, 4};
    d.bracket = kNoBracket;
    d.addFramesFirst = true;
    d.progress = Progress::Relative;  // (i - N) / last x 100, never closed
    d.endOnLastFrame = true;
    // A run that fails once it has shown its progress closes the status display; one that ends leaves it.
    bool reporting = false;
    try {
        runStoredFrom(
            d, last, slot,
            [&](StoredStep& s) {
                const int32_t N = s.run.extra, lastMixed = s.run.F - 1;
                markFrame(*table, *grid, s.i, N, lastMixed);
                blockout::paintFrame(s.frame, blockout::Source{&s.stored}, *grid, *table, Direction::From, s.i, N,
                                     lastMixed);
                return Written::Frame;
            },
            [&](HostObject&, const StoredCounts&) {
                table.emplace(*grid);
                Random::startFromClock();
                reporting = true;
            });
    } catch (...) {
        if (reporting) {
            try {
                host.quo_StatusClose();
            } catch (...) {
                // the run's own failure is the one passed on
            }
        }
        throw;
    }
}

}  // namespace lv
