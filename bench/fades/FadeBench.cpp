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

// Each painted run copied from the source, counted in whole lines of 64 bytes: memory moves by the line, so a
// run of a few bytes reads and writes its lines as a copy of those lines does (the memcpy that prices the bound
// moves whole lines too). The marks are drawn as a run draws them, from a fixed start: their count on each frame
// is fixed and where they fall changes the count of lines by little.
double blockOutTraffic(const Shape& s) {
    constexpr size_t kLine = 64;
    const int32_t span = s.frames - 1;
    const auto grid = lv::blockout::wholeGrid(s.W(), s.H(), span);
    lv::blockout::CellTable table(*grid);
    lv::blockout::FrameRuns painted;
    const size_t stride = static_cast<size_t>(s.width);
    std::vector<uint8_t> touched(stride * static_cast<size_t>(s.height) / kLine + 1);
    lv::Random::start(1);
    double lines = 0;
    for (int32_t i = 0; i <= span; ++i) {
        table.markFrame(i < span ? lv::blockout::marksFor(i, span, grid->cells) : 0);
        lv::blockout::paintedRuns(painted, s.W(), s.H(), *grid, table, lv::Direction::To, i, 0, span);
        std::fill(touched.begin(), touched.end(), uint8_t{0});
        for (const lv::blockout::Band& b : painted.bands)
            for (int32_t y = b.y; y <= b.y2; ++y)
                for (size_t k = b.begin; k < b.end; ++k) {
                    const size_t row = static_cast<size_t>(y) * stride;
                    for (size_t l = (row + painted.runs[k].x1) / kLine; l <= (row + painted.runs[k].x2) / kLine; ++l)
                        if (!touched[l]) touched[l] = 1, ++lines;
                }
    }
    const double planeBytes = static_cast<double>(stride) * s.height;
    return 2 * kPictureCopy + kPictureCopy * lines * kLine / planeBytes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"FadeTo", [](int32_t n) { lv::FadeTo(wholeAnimation(n)); }, fadeTraffic},
    {"DissolveTo", [](int32_t n) { lv::DissolveTo(wholeAnimation(n)); }, dissolveTraffic},
    {"BlockOut2Swap", [](int32_t n) { lv::BlockOut2Swap(wholeAnimation(n)); }, blockOutTraffic},
});

}  // namespace

BENCHMARK_MAIN();
