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

namespace {

using lvbench::Shape;

lv::PlainCall wholeAnimation(int32_t frames) { return lv::PlainCall(0, frames - 1, lv::kSwap); }

// FadeTo leaves frame 0 as it is and mixes every later frame whole with the swap buffer.
double fadeMin(const Shape& s) { return lvbench::frameMin(1, 1) * (s.frames - 1); }

// The mask made once; every frame after the first mixed whole with the swap buffer through the mask.
double dissolveMin(const Shape& s) { return 1 + lvbench::frameMin(1, 1, 1) * (s.frames - 1); }

// f(i, y, mask) for every painted row y of every frame i but the wholly painted last (the whole picture, added
// apart).
template <class F>
void eachPaintedRow(const Shape& s, F f) {
    const int32_t span = s.frames - 1;
    const auto grid = lv::blockout::wholeGrid(s.W(), s.H(), span);
    lv::blockout::CellTable table(*grid);
    lv::Random::start(1);
    for (int32_t i = 0; i < span; ++i) {
        table.markFrame(lv::blockout::marksFor(i, span, grid->cells));
        lv::blockout::PaintedRows rows(s.W(), s.H(), *grid, table, lv::Direction::To, i, 0, span);
        if (rows.none()) continue;
        for (int32_t y = 0; y <= s.H(); ++y)
            if (const uint8_t* mask = rows.row(y).mask) f(i, y, mask);
    }
}

// The pixels each frame paints from the swap buffer: the marks drawn as a run draws them, from a fixed start (their
// count on each frame is fixed, and where they fall changes the count of painted pixels by little).
double blockOutMin(const Shape& s) {
    const auto width = static_cast<size_t>(s.width);
    double pixels = static_cast<double>(width) * s.height;  // the last frame
    eachPaintedRow(s, [&](int32_t, int32_t, const uint8_t* mask) {
        pixels += static_cast<double>(std::count(mask, mask + width, 0xff));
    });
    return lvbench::frameMin(1, 1) * pixels / (static_cast<double>(s.width) * s.height);
}

// The 64-byte lines of the frame's and the swap buffer's six planes that hold a painted pixel (planes on whole
// lines, as the host's large planes lie).
double blockOutLines(const Shape& s) {
    const auto width = static_cast<size_t>(s.width);
    const size_t planeLines = (width * static_cast<size_t>(s.height) + 63) / 64;
    double lines = 6.0 * static_cast<double>(planeLines);  // the last frame
    std::vector<uint8_t> touched(planeLines);
    int32_t frame = 0;
    eachPaintedRow(s, [&](int32_t i, int32_t y, const uint8_t* mask) {
        if (i != frame) {  // a new frame: count the last one's lines
            lines += 6.0 * static_cast<double>(std::count(touched.begin(), touched.end(), 1));
            std::fill(touched.begin(), touched.end(), 0);
            frame = i;
        }
        const size_t at = static_cast<size_t>(y) * width;
        for (size_t x = 0; x < width; ++x)
            if (mask[x]) touched[(at + x) / 64] = 1;
    });
    return lines + 6.0 * static_cast<double>(std::count(touched.begin(), touched.end(), 1));
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"FadeTo", [](int32_t n) { lv::FadeTo(wholeAnimation(n)); }, fadeMin},
    {"DissolveTo", [](int32_t n) { lv::DissolveTo(wholeAnimation(n)); }, dissolveMin},
    {"BlockOut2Swap", [](int32_t n) { lv::BlockOut2Swap(wholeAnimation(n)); }, blockOutMin, blockOutLines},
});

}  // namespace

BENCHMARK_MAIN();
