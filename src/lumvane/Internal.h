// Shared inline helpers of the kernel library (not exported).
//
// Planes handed to one call are either the very same array or separate arrays; two planes never overlap in
// part. A procedure that writes a plane it also reads through another argument either works element by
// element (each element read before it is written) or takes a snapshot of that source first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lvk {

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;

// Bytes of a plane with highest indices W, H; 0 when either is negative (nothing to do).
inline size_t planeBytes(int32_t W, int32_t H) {
    return (W < 0 || H < 0) ? 0 : static_cast<size_t>(W + 1) * static_cast<size_t>(H + 1);
}

inline int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// ---- exact integer rounding -------------------------------------------------------------------------------

// n / 100 rounded to nearest, a half to the even neighbour; n <= 65535.
inline u32 div100(u32 n) {
    const u32 q = n / 100;
    const u32 r = n - q * 100;
    return q + ((r > 50) | ((r == 50) & (q & 1)));
}
// level % of a plus (100 - level) % of b, rounded to nearest (halves to even); level 0..100.
inline u8 mixPct(u32 a, u32 b, u32 level) { return static_cast<u8>(div100(level * a + (100 - level) * b)); }
// x / 255 rounded to nearest (never a half for integers); x <= 65535.
inline u32 div255(u32 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// s / 2 rounded to nearest, a half to the even neighbour.
inline u32 div2(u32 s) { return (s + ((s >> 1) & 1)) >> 1; }
// s / 16 rounded to nearest, a half to the even neighbour.
inline u32 div16(u32 s) { return (s + 7 + ((s >> 4) & 1)) >> 4; }
// The grey of a pixel: (299 R + 587 G + 114 B) / 1000, rounded to nearest, a half to the even neighbour.
inline u8 grey(u32 r, u32 g, u32 b) {
    const u32 n = 299 * r + 587 * g + 114 * b;
    const u32 q = n / 1000;
    const u32 m = n - q * 1000;
    return static_cast<u8>(q + ((m > 500) | ((m == 500) & (q & 1))));
}
inline u8 sat8(int v) { return static_cast<u8>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// ---- the written triple ---------------------------------------------------------------------------------

// The distinct planes of a written triple with the source plane that belongs to each: a plane passed in
// several positions of the written triple is processed once, with the first position's source.
struct Planes {
    u8* d[3] = {};
    const u8* s[3] = {};
    int n = 0;
};
inline Planes distinct(u8* R, u8* G, u8* B, const u8* sR = nullptr, const u8* sG = nullptr,
                       const u8* sB = nullptr) {
    Planes p;
    u8* in[3] = {R, G, B};
    const u8* src[3] = {sR, sG, sB};
    for (int c = 0; c < 3; ++c) {
        bool seen = false;
        for (int k = 0; k < p.n; ++k) seen |= (p.d[k] == in[c]);
        if (!seen) {
            p.d[p.n] = in[c];
            p.s[p.n] = src[c];
            ++p.n;
        }
    }
    return p;
}

// Scratch storage owned by one call.
using Bytes = std::vector<u8>;

// Sources that are also written planes of the same call (other than their own destination, which element-wise
// procedures handle) are copied first, so that every source is read as it was on entry.
inline void snapshotSources(Planes& p, size_t bytes, Bytes (&keep)[3]) {
    for (int c = 0; c < p.n; ++c) {
        if (!p.s[c]) continue;
        for (int k = 0; k < p.n; ++k) {
            if (k != c && p.s[c] == p.d[k]) {
                keep[c].assign(p.s[c], p.s[c] + bytes);
                p.s[c] = keep[c].data();
                break;
            }
        }
    }
}

// d[i] := f(d[i]) over n bytes.
template <class F>
inline void map1(u8* __restrict d, size_t n, F f) {
    for (size_t i = 0; i < n; ++i) d[i] = f(d[i]);
}

// d[i] := f(d[i], s[i]) over n bytes; d and s are the same array or separate ones.
template <class F>
inline void map2(u8* d, const u8* s, size_t n, F f) {
    if (d == s) {
        map1(d, n, [&](u8 v) { return f(v, v); });
        return;
    }
    u8* __restrict dd = d;
    const u8* __restrict ss = s;
    for (size_t i = 0; i < n; ++i) dd[i] = f(dd[i], ss[i]);
}

// d[i] := f(d[i], a[i], b[i]) over n bytes; any of the three may be the same array.
template <class F>
inline void map3(u8* d, const u8* a, const u8* b, size_t n, F f) {
    if (d != a && d != b) {
        u8* __restrict dd = d;
        const u8* aa = a;
        const u8* bb = b;
        for (size_t i = 0; i < n; ++i) dd[i] = f(dd[i], aa[i], bb[i]);
        return;
    }
    constexpr size_t chunk = 4096;
    u8 ca[chunk], cb[chunk];
    for (size_t off = 0; off < n; off += chunk) {
        const size_t c = std::min(chunk, n - off);
        std::memcpy(ca, a + off, c);
        std::memcpy(cb, b + off, c);
        u8* dd = d + off;
        for (size_t i = 0; i < c; ++i) dd[i] = f(dd[i], ca[i], cb[i]);
    }
}

// The three planes of each pixel through f(r, g, b, out r, out g, out b).
template <class F>
inline void mapPixels(u8* R, u8* G, u8* B, size_t n, F f) {
    if (R != G && G != B && R != B) {
        u8* __restrict r = R;
        u8* __restrict g = G;
        u8* __restrict b = B;
        for (size_t i = 0; i < n; ++i) {
            u8 o0, o1, o2;
            f(r[i], g[i], b[i], o0, o1, o2);
            r[i] = o0;
            g[i] = o1;
            b[i] = o2;
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        u8 o0, o1, o2;
        f(R[i], G[i], B[i], o0, o1, o2);
        B[i] = o2;
        G[i] = o1;
        R[i] = o0;
    }
}

// ---- noise ----------------------------------------------------------------------------------------------

// The library's one generator: each call draws a fresh seed from it, then makes its bytes from that seed.
uint64_t noiseSeed();

struct NoiseStream {
    uint64_t s;
    explicit NoiseStream(uint64_t seed) : s(seed) {}
    uint64_t next() {  // wyrand
        s += 0xa0761d6478bd642fULL;
        const __uint128_t t = static_cast<__uint128_t>(s) * (s ^ 0xe7037ed1a0b428dbULL);
        return static_cast<uint64_t>(t >> 64) ^ static_cast<uint64_t>(t);
    }
    void fill(u8* d, size_t n) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            const uint64_t v = next();
            std::memcpy(d + i, &v, 8);
        }
        if (i < n) {
            const uint64_t v = next();
            std::memcpy(d + i, &v, n - i);
        }
    }
};

// ---- resampling -----------------------------------------------------------------------------------------

// Resamples the whole source plane (sw x sh samples) onto the rectangle [x0, x0 + rw) x [y0, y0 + rh) of a
// destination plane of stride dstride. src must not be dst (take a snapshot first).
void resampleInto(u8* dst, size_t dstride, int32_t x0, int32_t y0, int32_t rw, int32_t rh, const u8* src,
                  int32_t sw, int32_t sh);

}  // namespace lvk
