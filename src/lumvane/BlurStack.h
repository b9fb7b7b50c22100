// Several 3x3 blur passes in one sweep over the planes, in place: each pass is a stage of a pipeline of rows that
// holds its last three rows of horizontal sums, so a row read from memory goes through every pass while it is in
// the cache and each byte of the planes is read and written once, whatever the number of passes. The bytes are
// those of the passes made one after another (each rounds to bytes, as BoxBlur and TriBlur do).
#pragma once

#include "lumvane/Internal.h"
#include "lumvane/Loops.h"

#include <memory>

namespace lvk {

// One sweep of `passes` blurs (tri: the tent, else the box) of `blurred` planes (1 or 3) over `rows` rows of
// `stride` bytes, in bands of rows shared by the threads.
//   source(y, in, own, c, buf) gives the first pass's row y of blurred plane c, either one of in[0 .. nIn) (row y
//     of the planes read) or buf (a scratch row it fills). in[k] is the plane's own row where y lies in the band
//     (own: the band may write the planes' row y), else a copy taken before any band wrote.
//   sink(y, rows) takes row y of every blurred plane after the last pass (rows[c], scratch it may change), for
//     each row of the band in order, once row y + passes has been read: it may write the planes' row y.
template <class Source, class Sink>
void blurStack(u8* const* planes, int nIn, int blurred, size_t stride, size_t rows, int32_t passes, bool tri,
               Source&& source, Sink&& sink) {
    const size_t P = static_cast<size_t>(std::max(passes, 0));
    const size_t nb = static_cast<size_t>(blurred);
    // A band reads `P` rows past each of its ends, and works them through the passes again: bands of at least 8 P
    // rows keep that below an eighth.
    const Bands bands = bandsFor(rows, 2 * stride * nb * std::max<size_t>(P, 1), std::max<size_t>(1, 8 * P),
                                 Work::Compute);
    // The rows within P of each inner band boundary j (from bands.begin(j) - P), as they are before any band runs.
    const size_t span = 2 * P;
    Bytes edges(bands.n > 1 ? bands.n * static_cast<size_t>(nIn) * span * stride : 0);
    auto edgeFrom = [&](size_t j) { return bands.begin(j) - std::min(bands.begin(j), P); };
    auto edge = [&](size_t j, int k) { return edges.data() + (j * static_cast<size_t>(nIn) + k) * span * stride; };
    for (size_t j = 1; j < bands.n && P > 0; ++j) {
        const size_t from = edgeFrom(j), to = std::min(rows, bands.begin(j) + P);
        for (int k = 0; k < nIn; ++k) std::memcpy(edge(j, k), planes[k] + from * stride, (to - from) * stride);
    }
    const auto blurRow = loops().blurRow[tri ? 1 : 0];
    const auto blurColumn = loops().blurColumn[tri ? 1 : 0];
    // rows of the ring and of scratch start on lines: the passes' vectors then fill and read whole lines
    const size_t pitch = (stride + kLine - 1) / kLine * kLine;
    ScratchLayout layout;
    const size_t ringAt = layout.add<u16>(nb * P * 3 * pitch), rowsAt = layout.add<u8>(nb * pitch);
    const Workers workers(bands.n > 1, layout.bytes());
    forBands(workers, bands, [&](size_t b, size_t e, unsigned char* own) {
        const size_t i = bands.per ? b / bands.per : 0;
        // rows lo .. hi - 1 go through the passes; each pass repeats the ends of that span, which spoils at most
        // P rows at either end of the last pass's rows: those outside the band
        const size_t lo = b - std::min(b, P), hi = std::min(rows, e + P);
        u16* const ring = piece<u16>(own, ringAt);
        u8* const scratch = piece<u8>(own, rowsAt);
        const u8* in[3] = {};
        u8* out[3] = {};
        for (size_t t = lo; t < hi + P; ++t) {
            const bool own = t >= b && t < e;
            if (t < hi)
                for (int k = 0; k < nIn; ++k) {
                    const size_t j = t < b ? i : i + 1;  // the boundary a row outside the band lies at
                    in[k] = own ? planes[k] + t * stride : edge(j, k) + (t - edgeFrom(j)) * stride;
                }
            for (size_t c = 0; c < nb; ++c) {
                u8* buf = scratch + c * pitch;
                const u8* cur = t < hi ? source(t, in, own, static_cast<int>(c), buf) : nullptr;
                // pass k takes row t - k (the row pass k - 1 has just made) and makes row t - k - 1
                for (size_t k = 0; k < P && t >= lo + k; ++k) {
                    const size_t r = t - k;
                    u16* h = ring + (c * P + k) * 3 * pitch;
                    // a row the source took from the planes may be the first read of its bytes
                    if (r < hi) blurRow(cur, h + (r % 3) * pitch, stride, k == 0 && cur != buf ? kAhead : 0);
                    if (r == lo) break;
                    const size_t y = r - 1;
                    cur = nullptr;
                    if (y >= hi) continue;
                    blurColumn(h + ((y > lo ? y - 1 : y) % 3) * pitch, h + (y % 3) * pitch,
                               h + ((y + 1 < hi ? y + 1 : y) % 3) * pitch, buf, stride);
                    cur = buf;
                }
                if (P == 0 && cur != buf) std::memcpy(buf, cur, stride);  // the sink gets scratch all the same
                out[c] = buf;
            }
            if (t >= b + P && t < e + P) sink(t - P, out);
        }
    });
}

}  // namespace lvk
