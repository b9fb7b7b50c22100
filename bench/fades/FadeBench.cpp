// A fade, a dissolve and a block-out toward the swap buffer, each a whole run over the host's animation, at
// every shape of the shared measure (see support/FrameHost.h).
#include "core/Random.h"
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/blockout/BlockGrid.h"
#include "transitions/blockout/BlockOut.h"
#include "transitions/dissolves/Dissolves.h"
#include "transitions/fades/Fades.h"


namespace {

using lvbench::Shape;

lv::PlainCall wholeAnimation(int32_t frames) { return lv::PlainCall::over(0, frames - 1, lv::kSwap); }

// FadeTo leaves frame 0 as it is and mixes every later frame whole with the swap buffer.
double fadeMin(const Shape& s) { return lvbench::frameMin(1, 1) * (s.frames - 1); }

// The mask made once; every frame after the first mixed whole with the swap buffer through the mask.
double dissolveMin(const Shape& s) { return 1 + lvbench::frameMin(1, 1, 1) * (s.frames - 1); }

// The pixels each frame paints from the swap buffer, as a run paints them (bands share no row): the marks drawn
// as a run draws them, from a fixed start (their count on each frame is fixed, and where they fall changes the
// count of painted pixels by little).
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
        for (const lv::blockout::Band& b : painted.bands)
            for (size_t k = b.begin; k < b.end; ++k)
                pixels += static_cast<double>(b.y2 - b.y + 1) * (painted.runs[k].x2 - painted.runs[k].x1 + 1);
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
