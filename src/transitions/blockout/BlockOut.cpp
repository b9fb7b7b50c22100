#include "transitions/blockout/BlockOut.h"

#include "core/AddFrames.h"
#include "core/Random.h"
#include "core/StoredAnimation.h"
#include "dialog/KindlessDialog.h"
#include "host/HostObject.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/blockout/BlockGrid.h"

#include <optional>

namespace lv {

namespace {

using enum Direction;
using blockout::CellTable;
using blockout::Grid;

constexpr StoredBounds kBounds{.toTopOffset = 5, .fromLowest = 4};

// Only the painted blocks are written into the frame, and nothing of the host's picture is read: the host hands
// each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// One frame of first..last, plain or stored: its marks (a candidate is drawn on every frame, cells are marked
// before the last), then its blocks painted from the source or the stored frame.
WrittenBack blockStep(CellTable& table, const Grid& grid, Direction d, Step& s) {
    table.markFrame(s.i < s.last ? blockout::marksFor(s.j, s.n, grid.cells) : 0);
    const blockout::Source source{s.source, s.colour.r, s.colour.g, s.colour.b};
    blockout::paintFrame(s.frame, source, grid, table, d, s.i, s.first, s.last);
    return WrittenBack::FramePlanes;
}

// The size test comes before the lock and changes nothing; the generator starts from the clock; each
// frame reports its place in the range; the run ends with a refresh and the status display set to 0 and
// closed.
template <Direction D>
void plainBlockOut(const PlainCall& call) {
    std::optional<Grid> grid;
    std::optional<CellTable> table;
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .bracket = {.refreshBeforeClose = true, .statusZero = true},
                                  .progress = Progress::Relative,
                                  .colour = ColourPlanes::Bytes,
                                  .read = kFrames,
                                  .beforeLock = [&](HostObject& host, const PlainStart& st) {
                                      grid = blockout::wholeGrid(st.W, st.H, st.last - st.first);
                                      if (!grid) {
                                          host.Quo_MessageBox(blockout::kTooManyFrames);
                                          return false;
                                      }
                                      table.emplace(*grid);
                                      Random::startFromClock();  // nothing draws between here and the first frame
                                      return true;
                                  }};
    runPlainTransition(d, call, [&](Step& s) { return blockStep(*table, *grid, D, s); });
}

// The generator is not restarted: the run continues the sequence wherever the last draw left it. The
// host is locked once the slot's header is read and a second time once the grid is made (the one unlock at the
// end ends both); a picture too small for the range gives the pointer and the lock back without touching the
// status display.
void blockOutToStored(const StoredCall& call) {
    std::optional<Grid> grid;
    std::optional<CellTable> table;
    const StoredFrameDescription d{
        .bounds = kBounds,
        .read = kFrames,
        .prepare = [&](HostObject& host, const StoredCounts& run) {
            grid = blockout::wholeGrid(host.Quo_BufferWidth(), host.Quo_BufferHeight(), run.T - 1 - run.frame);
            if (!grid) {
                host.Quo_MessageBox(blockout::kTooManyFrames);
                return false;
            }
            table.emplace(*grid);
            host.Quo_Lock();
            host.Quo_ChangePointer(11);
            return true;
        }};
    runStoredTransition(d, To, call, [&](Step& s) { return blockStep(*table, *grid, To, s); });
}

// Without the lock; the stored frames left over are added in front first; the progress stays shown after
// a run that ends (one that fails closes it).
void blockOutFromStored(const StoredCall& call) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight();
    const int32_t W = host.Quo_BufferWidth();
    // A missing slot is reported by the stored frame ("Slot Empty") and no slot file is made; a picture too
    // small for the range is refused before any frame is added.
    const std::optional<Grid> grid = blockout::fractionalGrid(W, H, call.frame);
    if (slotExists(call.slot) && !grid) {
        host.Quo_MessageBox(blockout::kTooManyFrames);
        return;
    }
    std::optional<CellTable> table;
    const StoredFrameDescription d{.bounds = kBounds,
                                   .walk = {.endOnLastFrame = true},
                                   .bracket = kNoBracket,
                                   .progress = Progress::Relative,  // (i - N) / last x 100
                                   .read = kFrames,
                                   .prepare = [&](HostObject&, const StoredCounts&) {
                                       table.emplace(*grid);
                                       Random::startFromClock();
                                       return true;
                                   }};
    auto step = [&](Step& s) { return blockStep(*table, *grid, From, s); };
    // The stored frames' room is added in one go, then each is set in its place.
    runStoredTransition(d, From, call,
                        StoredWork{.step = step, .headRoom = [](HostObject&, int32_t N) { AddFrames(N); }});
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_BLOCK_OUT_PROCEDURES)

DialogDescription frmBlocks::description() {
    return kindlessDialog({.formName = "frmBlocks",
                           .caption = "Lumvane-Block Out",
                           .sourceListName = "cboBlockOptions",
                           .sources = sourceListShort(),
                           .stored = kBounds,
                           .order = {.rangeFirst = true},
                           .fillRereadsCount = true,
                           .dispatch = LV_PROCEDURE_ROWS(LV_BLOCK_OUT_PROCEDURES)});
}

frmBlocks::frmBlocks() : EffectDialog(description()), cboBlockOptions(sourceList) {
    Form_Load();
    lblToggle->setToolTip(QStringLiteral("Click to switch source and destination."));
}

// A block-out needs five frames where the other transitions need three.
DialogFrame::SpanRule frmBlocks::spanRule() const {
    return {.least = 4, .message = QStringLiteral("Need at least 5 frames selected!")};
}

}  // namespace lv
