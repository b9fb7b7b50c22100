// Stripe transitions. Callers pass size as twice the stripe thickness the user entered, so stripes are size / 2
// samples thick (at least 1): orientation 1 horizontal stripes (bands of rows) that fill along x, position over
// W; orientation 2 vertical stripes (bands of columns) that fill along y, position over H. Even stripes fill
// from the left (top), odd ones from the right (bottom). The extent e of a position p is p samples for p < D
// and the whole axis (D + 1 samples) at p >= D.
#include <memory>

#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

enum class Kind { Reveal, Push, Slide };

// For orientation 2: the byte mask of the odd column stripes.
Bytes oddColumns(size_t stride, int32_t t) {
    Bytes m(stride);
    for (size_t x = 0; x < stride; ++x) m[x] = ((x / static_cast<size_t>(t)) & 1) ? 0xff : 0;
    return m;
}

void stripes(Kind kind, u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H,
             int32_t size, int32_t position, int32_t orientation) {
    const size_t n = planeBytes(W, H);
    if (!n || (orientation != 1 && orientation != 2)) return;
    const int32_t t = std::max<int32_t>(1, size / 2);
    const int32_t D = orientation == 1 ? W : H;
    const size_t e = static_cast<size_t>(position >= D ? D + 1 : std::max<int32_t>(0, position));
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    Planes p = distinct(R, G, B, bR, bG, bB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    Bytes mask = orientation == 2 ? oddColumns(stride, t) : Bytes();
    const auto select = loops().select;
    if (kind == Kind::Reveal) {  // B's bytes over the planes that are not their own B, rows apart
        int np = 0;
        u8* d[3];
        const u8* b[3];
        for (int c = 0; c < p.n; ++c)
            if (p.d[c] != p.s[c]) {
                d[np] = p.d[c];
                b[np++] = p.s[c];
            }
        if (!np) return;
        if (orientation == 1) {
            forBands(rows, 2 * e * static_cast<size_t>(np), [&](size_t first, size_t last) {
                for (int c = 0; c < np; ++c)
                    for (size_t y = first; y < last; ++y) {
                        const size_t off = y * stride + ((y / static_cast<size_t>(t)) & 1 ? stride - e : 0);
                        std::memcpy(d[c] + off, b[c] + off, e);
                    }
            });
            return;
        }
        // only the first e and the last e rows change (each reading two rows and writing one): the bands cut
        // those rows alone, in order
        const size_t changed = std::min(rows, 2 * e);
        forBands(changed, 3 * stride * static_cast<size_t>(np), [&](size_t first, size_t last) {
            for (int c = 0; c < np; ++c)
                for (size_t i = first; i < last; ++i) {
                    const size_t y = i < e ? i : rows - changed + i;
                    const bool top = y < e, bottom = y + e >= rows;
                    u8* dr = d[c] + y * stride;
                    const u8* br = b[c] + y * stride;
                    if (top && bottom)
                        std::memcpy(dr, br, stride);
                    else if (top)  // the even columns take B
                        select(dr, br, dr, mask.data(), stride);
                    else if (bottom)  // the odd columns take B
                        select(dr, dr, br, mask.data(), stride);
                }
        });
        return;
    }
    std::unique_ptr<u8[]> saved;  // the moving rows of A as on entry
    size_t savedBytes = 0;
    const bool push = kind == Kind::Push;
    for (int c = 0; c < p.n; ++c) {
        u8* d = p.d[c];
        const u8* b = p.s[c];
        if (orientation == 1) {
            // row y from row y of A as on entry (a copy of the row, which B may also be) and row y of B
            const Bands bands = bandsFor(rows, 3 * stride);
            Bytes rowCopies(bands.n * stride);
            forBands(bands, [&](size_t first, size_t last) {
                u8* ar = rowCopies.data() + (bands.per ? first / bands.per : 0) * stride;
                for (size_t y = first; y < last; ++y) {
                    u8* dr = d + y * stride;
                    std::memcpy(ar, dr, stride);
                    const u8* br = b == d ? ar : b + y * stride;
                    if (!((y / static_cast<size_t>(t)) & 1)) {  // A enters from the left
                        std::memmove(dr + e, push ? br : br + e, stride - e);
                        std::memcpy(dr, ar + stride - e, e);
                    } else {  // A enters from the right
                        std::memmove(dr, push ? br + e : br, stride - e);
                        std::memcpy(dr + stride - e, ar, e);
                    }
                }
            });
            continue;
        }
        // Columns: the rows of A that move are its first e rows (entering at the bottom) and its last e rows
        // (entering at the top), copied before any row is written; B that is A itself is copied whole.
        const size_t moved = std::min(e, rows), part = moved * stride;
        const size_t need = (b == d ? 2 * part + n : 2 * part) + 1;  // never empty
        if (savedBytes < need) {  // one scratch for every plane of the call
            saved.reset(new u8[need]);
            savedBytes = need;
        }
        u8* const top = saved.get();
        u8* const bottom = top + part;
        std::memcpy(top, d, part);
        std::memcpy(bottom, d + n - part, part);
        if (b == d) {
            std::memcpy(bottom + part, d, n);
            b = bottom + part;
        }
        forBands(rows, 3 * stride, [&](size_t first, size_t last) {
            for (size_t y = first; y < last; ++y) {
                // even columns: A enters from the top; odd columns: from the bottom
                const u8* even = y < e ? bottom + y * stride : (push ? b + (y - e) * stride : b + y * stride);
                const u8* odd = y + e >= rows ? top + (y + e - rows) * stride
                                              : (push ? b + (y + e) * stride : b + y * stride);
                select(d + y * stride, even, odd, mask.data(), stride);
            }
        });
    }
}

}  // namespace

extern "C" {

void StripeMix(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H, int32_t size,
               int32_t position, int32_t orientation) {
    stripes(Kind::Reveal, R, G, B, bR, bG, bB, W, H, size, position, orientation);
}

void PushStripeMix(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H,
                   int32_t size, int32_t position, int32_t orientation) {
    stripes(Kind::Push, R, G, B, bR, bG, bB, W, H, size, position, orientation);
}

void SlideStripeMix(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H,
                    int32_t size, int32_t position, int32_t orientation) {
    stripes(Kind::Slide, R, G, B, bR, bG, bB, W, H, size, position, orientation);
}

}  // extern "C"
