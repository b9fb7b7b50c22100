// Transition geometry: slides, pushes, doors and blinds.
//
// A displacement by offset along an axis of highest index D moves the picture by offset samples while
// offset < D, and by the whole axis (D + 1 samples, so nothing of it is left on the plane) at offset >= D.
#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

int32_t shiftOf(int32_t offset, int32_t D) { return offset >= D ? D + 1 : (offset < 0 ? 0 : offset); }

// The moving plane m displaced by e samples toward side code (1 left, 2 right, 3 top, 4 bottom) onto d.
void slidePlane(u8* d, const u8* m, int32_t W, int32_t H, int32_t e, int32_t code) {
    const size_t stride = static_cast<size_t>(W) + 1;
    const size_t rows = static_cast<size_t>(H) + 1;
    switch (code) {
        case 1:
        case 2: {
            const size_t len = stride - static_cast<size_t>(e);
            if (!len) return;
            for (size_t y = 0; y < rows; ++y) {
                u8* dr = d + y * stride;
                const u8* mr = m + y * stride;
                if (code == 1)
                    std::memmove(dr, mr + e, len);
                else
                    std::memmove(dr + e, mr, len);
            }
            return;
        }
        case 3:
        case 4: {
            const size_t len = (rows - static_cast<size_t>(e)) * stride;
            if (!len) return;
            if (code == 3)
                std::memmove(d, m + static_cast<size_t>(e) * stride, len);
            else
                std::memmove(d + static_cast<size_t>(e) * stride, m, len);
            return;
        }
        default: return;
    }
}

// Copies a source that is a written plane of the call (other than its own destination) before anything
// is written.
struct Snap {
    std::vector<Bytes> keep;
    Snap() { keep.reserve(8); }
    const u8* take(const u8* s, const u8* own, u8* const* written, int nw, size_t bytes) {
        for (int k = 0; k < nw; ++k)
            if (written[k] == s && written[k] != own) {
                keep.emplace_back(s, s + bytes);
                return keep.back().data();
            }
        return s;
    }
};

}  // namespace

extern "C" {

void SlideOverlay(u8* R, u8* G, u8* B, const u8* mR, const u8* mG, const u8* mB, int32_t W, int32_t H,
                  int32_t offset, int32_t code) {
    const size_t n = planeBytes(W, H);
    if (!n || code < 1 || code > 4) return;
    const int32_t e = shiftOf(offset, code <= 2 ? W : H);
    Planes p = distinct(R, G, B, mR, mG, mB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    for (int c = 0; c < p.n; ++c) slidePlane(p.d[c], p.s[c], W, H, e, code);
}

void ASlideOverlay(u8* R, u8* G, u8* B, const u8* mR, const u8* mG, const u8* mB, u8* M, const u8* A, int32_t W,
                   int32_t H, int32_t offset, int32_t code) {
    const size_t n = planeBytes(W, H);
    if (!n || code < 1 || code > 4) return;
    const int32_t e = shiftOf(offset, code <= 2 ? W : H);
    Planes p = distinct(R, G, B, mR, mG, mB);
    u8* written[4] = {p.d[0], p.d[1], p.d[2], M};
    const int nw = p.n + 1;
    written[p.n] = M;
    Snap snap;
    const u8* src[3];
    for (int c = 0; c < p.n; ++c) src[c] = snap.take(p.s[c], p.d[c], written, nw, n);
    const u8* a = snap.take(A, M, written, nw, n);
    bool mIsBase = false;
    for (int c = 0; c < p.n; ++c) mIsBase |= (p.d[c] == M);
    for (int c = 0; c < p.n; ++c) slidePlane(p.d[c], src[c], W, H, e, code);
    if (!mIsBase) slidePlane(M, a, W, H, e, code);
}

void PushOverlay(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H,
                 int32_t offset, int32_t code) {
    const size_t n = planeBytes(W, H);
    if (!n || code < 1 || code > 4) return;
    if (code == 4) code = 3;  // code 4 gives the same picture as code 3
    const int32_t D = code <= 2 ? W : H;
    const int32_t e = shiftOf(offset, D);
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    Bytes scratch;
    for (int c = 0; c < p.n; ++c) {
        u8* d = p.d[c];
        const u8* s = p.s[c];
        if (code == 3) {
            // rows [0, e) show the lower part of the first, rows [e, H] the second moved down by e
            const size_t top = static_cast<size_t>(e) * stride;
            if (s == d) {
                // the plane's rows turned round by e in place, the smaller part kept aside
                if (top <= n - top) {
                    scratch.assign(d + n - top, d + n);
                    std::memmove(d + top, d, n - top);
                    if (top) std::memcpy(d, scratch.data(), top);
                } else {
                    scratch.assign(d, d + n - top);
                    std::memmove(d, d + n - top, top);
                    if (n - top) std::memcpy(d + top, scratch.data(), n - top);
                }
                continue;
            }
            if (top) std::memmove(d, d + n - top, top);
            if (n - top) std::memcpy(d + top, s, n - top);
            continue;
        }
        scratch.resize(stride);
        const size_t ue = static_cast<size_t>(e);
        for (size_t y = 0; y < rows; ++y) {
            u8* dr = d + y * stride;
            std::memcpy(scratch.data(), dr, stride);  // the first picture's row as on entry
            const u8* first = scratch.data();
            const u8* second = (s == d) ? first : s + y * stride;
            if (code == 1) {  // columns [0, e) the right-hand part of the first, then the second moved right by e
                std::memcpy(dr, first + stride - ue, ue);
                std::memcpy(dr + ue, second, stride - ue);
            } else {  // the first moved left by e, then the left-hand part of the second
                std::memcpy(dr, first + ue, stride - ue);
                std::memcpy(dr + stride - ue, second, ue);
            }
        }
    }
}

void DoorMix(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H, int32_t gap,
             int32_t kind) {
    const size_t n = planeBytes(W, H);
    if (!n || gap <= 0 || (kind != 1 && kind != 2)) return;
    // each panel is gap samples across (callers grow gap to half the picture and tile the panels with a
    // band from gap to D - gap); from 2 gap >= D the panels meet and cover everything, the middle included
    const int32_t D = kind == 1 ? W : H;
    const size_t span = static_cast<size_t>(D) + 1;
    const size_t L = gap >= D - gap ? span : static_cast<size_t>(gap);
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    for (int c = 0; c < p.n; ++c) {
        u8* d = p.d[c];
        const u8* s = p.s[c];
        if (d == s) continue;
        if (kind == 1) {
            for (size_t y = 0; y < rows; ++y) {
                std::memcpy(d + y * stride, s + y * stride, L);
                std::memcpy(d + y * stride + stride - L, s + y * stride + stride - L, L);
            }
        } else {
            std::memcpy(d, s, L * stride);
            std::memcpy(d + n - L * stride, s + n - L * stride, L * stride);
        }
    }
}

void BlindMix(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H, int32_t level,
              int32_t kind) {
    const size_t n = planeBytes(W, H);
    if (!n || level <= 0 || (kind != 1 && kind != 2)) return;
    // 12 slats across the picture (each at least 2 samples); the second picture shows in the first
    // level / 255 of every slat: sample i of a slat of P samples where i * 255 < level * P
    const int32_t D = kind == 1 ? H : W;
    const int32_t P = std::max<int32_t>(2, (D + 1 + 11) / 12);
    const int32_t lv = std::min(level, 255);
    auto shows = [&](int32_t i) { return (i % P) * 255 < lv * P; };
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    Bytes mask;
    if (kind == 2) {
        mask.resize(stride);
        for (size_t x = 0; x < stride; ++x) mask[x] = shows(static_cast<int32_t>(x)) ? 0xff : 0;
    }
    // a row's bytes moved: of slats across rows only the rows shown, read and written; of slats across columns
    // every row, read twice and written
    size_t moved = 3 * rows;
    if (kind == 1) {
        moved = 0;
        for (size_t y = 0; y < rows; ++y) moved += shows(static_cast<int32_t>(y)) ? 2 : 0;
    }
    forBands(rows, moved * stride * static_cast<size_t>(p.n) / rows, [&](size_t first, size_t last) {
        for (int c = 0; c < p.n; ++c) {
            u8* d = p.d[c];
            const u8* s = p.s[c];
            if (d == s) continue;
            for (size_t y = first; y < last; ++y) {
                if (kind == 1) {
                    if (shows(static_cast<int32_t>(y))) std::memcpy(d + y * stride, s + y * stride, stride);
                    continue;
                }
                u8* dr = d + y * stride;
                loops().select(dr, dr, s + y * stride, mask.data(), stride);
            }
        }
    });
}

}  // extern "C"
