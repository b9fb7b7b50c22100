// A fade, a dissolve and a block-out toward the swap buffer, each a whole run over the host's animation, at
// every shape of the shared measure (see support/FrameHost.h).
#include "core/Random.h"
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/blockout/BlockGrid.h"
#include "transitions/blockout/BlockOut.h"
#include "transitions/dissolves/Dissolves.h"
#include "transitions/fades/Fades.h"

#include <algorithm>
#include <vector>

namespace {

using lvbench::Shape;

lv::PlainCall wholeAnimation(int32_t frames) { return lv::PlainCall::over(0, frames - 1, lv::kSwap); }

// FadeTo leaves frame 0 as it is and mixes every later frame whole with the swap buffer.
double fadeMin(const Shape& s) { return lvbench::frameMin(1, 1) * (s.frames - 1); }

// The mask made once; every frame after the first mixed whole with the swap buffer through the mask.
double dissolveMin(const Shape& s) { return 1 + lvbench::frameMin(1, 1, 1) * (s.frames - 1); }

// The columns of the sorted, disjoint runs a and b together.
size_t unionWidth(const lv::blockout::Run* a, size_t na, const lv::blockout::Run* b, size_t nb) {
    size_t width = 0;
    int32_t reach = -1;  // the last column counted
    for (size_t i = 0, j = 0; i < na || j < nb;) {
        const lv::blockout::Run r = (j == nb || (i < na && a[i].x1 <= b[j].x1)) ? a[i++] : b[j++];
        if (r.x2 > reach) width += static_cast<size_t>(r.x2 - std::max(r.x1, reach + 1) + 1), reach = r.x2;
    }
    return width;
}

// The pixels each frame paints from the swap buffer, as a run paints them: the marks drawn as a run draws them,
// from a fixed start (their count on each frame is fixed, and where they fall changes the count of painted
// pixels by little). A band's last row that the next band paints again counts once, with both bands' runs.
double blockOutMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    const auto grid = lv::blockout::wholeGrid(s.W(), s.H(), span);
    lv::blockout::CellTable table(*grid);
    lv::blockout::FrameRuns painted;
    lv::Random::start(1);
    double pixels = 0;
    for (int32_t i = 0; i <= span; ++i) {
        table.markFrame(i < span ? lv::blockout::marksFor(i, span, grid->cells) : 0);
        lv::blockout::paintedRuns(painted, s.W(), s.H(), *grid, table, lv::Direction::To, i, 0, span);
        const lv::blockout::Run* runs = painted.runs.data();
        for (size_t k = 0; k < painted.bands.size(); ++k) {
            const lv::blockout::Band& b = painted.bands[k];
            int32_t rows = b.y2 - b.y + 1;
            if (k > 0 && painted.bands[k - 1].y2 == b.y) --rows;  // counted with the band above
            const auto own = static_cast<double>(unionWidth(runs + b.begin, b.end - b.begin, nullptr, 0));
            pixels += rows * own;
            if (k + 1 < painted.bands.size() && painted.bands[k + 1].y == b.y2) {
                const lv::blockout::Band& n = painted.bands[k + 1];
                const size_t both = unionWidth(runs + b.begin, b.end - b.begin, runs + n.begin, n.end - n.begin);
                pixels += static_cast<double>(both) - own;
            }
        }
    }
    return lvbench::frameMin(1, 1) * pixels / (static_cast<double>(s.width) * s.height);
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"FadeTo", [](int32_t n) { lv::FadeTo(wholeAnimation(n)); }, fadeMin},
    {"DissolveTo", [](int32_t n) { lv::DissolveTo(wholeAnimation(n)); }, dissolveMin},
    {"BlockOut2Swap", [](int32_t n) { lv::BlockOut2Swap(wholeAnimation(n)); }, blockOutMin},
});

}  // namespace

BENCHMARK_MAIN();
