// The flicker's pass: each row of the three planes in turn, so that a row the blend reads beside them (the
// weights) comes from memory once for all three; a long row in pieces of up to 2 KB, each piece of the three
// planes in turn. Bands of rows, shared as any pass bound by memory is.
#include "lumvane/FusedFlicker.h"

#include "lumvane/FlickerLoops.h"
#include "lumvane/Loops.h"

#include <algorithm>

using namespace lvk;

namespace {

// The flicker's loops of the set the kernels' loops use: SSE2, or AVX2 for AVX2 and AVX-512 (whose loops are AVX2's
// but for the resampling).
const FlickerLoops& flickerLoops() { return &loops() == &sse2::kLoops ? sse2::kFlickerLoops : avx2::kFlickerLoops; }

// The most bytes of a row a piece takes. A 4K frame's rows whole (3840 bytes, a page, of each plane in turn)
// took about 1.3x as long as in two pieces, over planes that lie one after another in the heap as the host
// keeps them; rows of 1920 bytes are quick whole.
constexpr int32_t kPiece = 2048;

// row(plane c's bytes from offset at, count n, c) for every row y < H of the three planes, x < W in pieces
// of equal length (but the last), multiples of 64; rowBytes: the bytes a row's blend reads and writes.
template <class Row>
void eachRow(int32_t W, int32_t H, size_t rowBytes, Row row) {
    if (W <= 0 || H <= 0) return;
    const size_t stride = static_cast<size_t>(W) + 1;
    const int32_t pieces = (W + kPiece - 1) / kPiece;
    const int32_t length = pieces == 1 ? W : ((W + pieces - 1) / pieces + 63) / 64 * 64;
    forBands(static_cast<size_t>(H), rowBytes * stride, [&](size_t first, size_t last) {
        for (size_t y = first; y < last; ++y)
            for (int32_t x = 0; x < W; x += length)
                for (int c = 0; c < 3; ++c) row(c, y * stride + static_cast<size_t>(x), std::min(length, W - x));
    });
}

}  // namespace

void LumvaneFlicker(u8* R, u8* G, u8* B, u8 kR, u8 kG, u8 kB, int32_t w, int32_t W, int32_t H) {
    u8* const d[3] = {R, G, B};
    const u8 k[3] = {kR, kG, kB};
    const auto row = flickerLoops().row;
    w = clampi(w, 0, 100);
    eachRow(W, H, 6, [&](int c, size_t at, int32_t n) { row(d[c] + at, n, k[c], w); });
}

void LumvaneFlickerWeighted(u8* R, u8* G, u8* B, const u8* Wt, u8 kR, u8 kG, u8 kB, int32_t W, int32_t H) {
    u8* const d[3] = {R, G, B};
    const u8 k[3] = {kR, kG, kB};
    const auto weighted = flickerLoops().weighted;
    eachRow(W, H, 7, [&](int c, size_t at, int32_t n) { weighted(d[c] + at, Wt + at, n, k[c]); });
}
