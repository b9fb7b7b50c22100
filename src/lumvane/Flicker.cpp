// The flicker's pass: each row of the three planes in turn, so that a row the blend reads beside them (the
// weights) comes from memory once for all three. One thread: a frame's pass is short, and the flicker's run
// was measured slower in bands over the library's threads on a busy machine.
#include "lumvane/FusedFlicker.h"

#include "lumvane/FlickerLoops.h"
#include "lumvane/Loops.h"

using namespace lvk;

namespace {

// The flicker's loops of the set the kernels' loops use: SSE2, or AVX2 for AVX2 and AVX-512 (whose loops are AVX2's
// but for the resampling).
const FlickerLoops& flickerLoops() { return &loops() == &sse2::kLoops ? sse2::kFlickerLoops : avx2::kFlickerLoops; }

// row(plane c's row y, its offset, c) for every row y < H of the three planes.
template <class Row>
void eachRow(int32_t W, int32_t H, Row row) {
    if (W <= 0 || H <= 0) return;
    const size_t stride = static_cast<size_t>(W) + 1;
    for (size_t y = 0; y < static_cast<size_t>(H); ++y)
        for (int c = 0; c < 3; ++c) row(c, y * stride);
}

}  // namespace

void LumvaneFlicker(u8* R, u8* G, u8* B, u8 kR, u8 kG, u8 kB, int32_t w, int32_t W, int32_t H) {
    u8* const d[3] = {R, G, B};
    const u8 k[3] = {kR, kG, kB};
    const auto row = flickerLoops().row;
    w = clampi(w, 0, 100);
    eachRow(W, H, [&](int c, size_t at) { row(d[c] + at, W, k[c], w); });
}

void LumvaneFlickerWeighted(u8* R, u8* G, u8* B, const u8* Wt, u8 kR, u8 kG, u8 kB, int32_t W, int32_t H) {
    u8* const d[3] = {R, G, B};
    const u8 k[3] = {kR, kG, kB};
    const auto weighted = flickerLoops().weighted;
    eachRow(W, H, [&](int c, size_t at) { weighted(d[c] + at, Wt + at, W, k[c]); });
}
