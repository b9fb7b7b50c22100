// A fade, a dissolve and a block-out toward the swap buffer, each a whole run over the host's animation, at
// every shape of the shared measure (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/blockout/BlockGrid.h"
#include "transitions/blockout/BlockOut.h"
#include "transitions/dissolves/Dissolves.h"
#include "transitions/fades/Fades.h"

#include <algorithm>

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

lv::PlainCall wholeAnimation(int32_t frames) { return lv::PlainCall::over(0, frames - 1, lv::kSwap); }

// Each run copies the swap buffer once and the first frame out of the host and back; the other frames are
// taken from the host without a copy, so what a run moves beyond that is its kernels' work in the frame.

// MixBuffers (reads 6 planes, writes 3) on every frame but the first.
double fadeTraffic(const Shape& s) { return 2 * kPictureCopy + 9.0 * (s.frames - 1); }

// The mask made (one plane cleared, then filled with noise); AlphaMixThresh (reads 7 planes, writes 3) on every
// frame but the first.
double dissolveTraffic(const Shape& s) { return 2 + 2 * kPictureCopy + 10.0 * (s.frames - 1); }

// The painted share of each frame copied from the source. That share is taken as the share of marked cells
// (their count is fixed by the frame; where they fall is not), none on the first frame, all on the last.
double blockOutTraffic(const Shape& s) {
    const int32_t span = s.frames - 1;
    const auto grid = lv::blockout::wholeGrid(s.W(), s.H(), span);
    const double cells = (grid->tableCols + 1.0) * (grid->tableRows + 1.0);
    double painted = 1, marked = 0;
    for (int32_t j = 0; j < span; ++j) {
        marked = std::min(cells, marked + lv::blockout::marksFor(j, span, grid->cells));
        if (j > 0) painted += marked / cells;
    }
    return 2 * kPictureCopy + kPictureCopy * painted;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"FadeTo", [](int32_t n) { lv::FadeTo(wholeAnimation(n)); }, fadeTraffic},
    {"DissolveTo", [](int32_t n) { lv::DissolveTo(wholeAnimation(n)); }, dissolveTraffic},
    {"BlockOut2Swap", [](int32_t n) { lv::BlockOut2Swap(wholeAnimation(n)); }, blockOutTraffic},
});

}  // namespace

BENCHMARK_MAIN();
