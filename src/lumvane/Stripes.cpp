// Stripe transitions. Callers pass size as twice the stripe thickness the user entered, so stripes are size / 2
// samples thick (at least 1): orientation 1 horizontal stripes (bands of rows) that fill along x, position over
// W; orientation 2 vertical stripes (bands of columns) that fill along y, position over H. Even stripes fill
// from the left (top), odd ones from the right (bottom). The extent e of a position p is p samples for p < D
// and the whole axis (D + 1 samples) at p >= D.
#include "lumvane/Internal.h"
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

void selectRow(u8* __restrict d, const u8* __restrict even, const u8* __restrict odd, const u8* __restrict m,
               size_t n) {
    for (size_t x = 0; x < n; ++x) d[x] = static_cast<u8>((even[x] & ~m[x]) | (odd[x] & m[x]));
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
    Bytes a;  // the written picture as on entry (pushes and slides move it)
    for (int c = 0; c < p.n; ++c) {
        u8* d = p.d[c];
        const u8* b = p.s[c];
        if (kind == Kind::Reveal) {
            if (d == b) continue;
            if (orientation == 1) {
                for (size_t y = 0; y < rows; ++y) {
                    const size_t off = y * stride + ((y / static_cast<size_t>(t)) & 1 ? stride - e : 0);
                    std::memcpy(d + off, b + off, e);
                }
            } else {
                for (size_t y = 0; y < rows; ++y) {
                    const bool top = y < e, bottom = y + e >= rows;
                    u8* dr = d + y * stride;
                    const u8* br = b + y * stride;
                    if (top && bottom)
                        std::memcpy(dr, br, stride);
                    else if (top || bottom) {
                        // top: the even columns take B; bottom: the odd columns
                        u8* __restrict dd = dr;
                        const u8* __restrict bb = br;
                        const u8* __restrict m = mask.data();
                        const u8 flip = top ? 0xff : 0;
                        for (size_t x = 0; x < stride; ++x) {
                            const u8 take = static_cast<u8>(m[x] ^ flip);
                            dd[x] = static_cast<u8>((dd[x] & ~take) | (bb[x] & take));
                        }
                    }
                }
            }
            continue;
        }
        a.assign(d, d + n);
        if (b == d) b = a.data();
        const u8* A = a.data();
        const bool push = kind == Kind::Push;
        if (orientation == 1) {
            for (size_t y = 0; y < rows; ++y) {
                u8* dr = d + y * stride;
                const u8* ar = A + y * stride;
                const u8* br = b + y * stride;
                if (!((y / static_cast<size_t>(t)) & 1)) {  // A enters from the left
                    std::memcpy(dr, ar + stride - e, e);
                    std::memcpy(dr + e, push ? br : br + e, stride - e);
                } else {  // A enters from the right
                    std::memcpy(dr + stride - e, ar, e);
                    std::memcpy(dr, push ? br + e : br, stride - e);
                }
            }
        } else {
            for (size_t y = 0; y < rows; ++y) {
                // even columns: A enters from the top; odd columns: from the bottom
                const u8* even = y < e ? A + (y + rows - e) * stride : (push ? b + (y - e) * stride : b + y * stride);
                const u8* odd = y + e >= rows ? A + (y + e - rows) * stride
                                              : (push ? b + (y + e) * stride : b + y * stride);
                selectRow(d + y * stride, even, odd, mask.data(), stride);
            }
        }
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
