// Shared inline helpers of the kernel library (not exported).
//
// Planes handed to one call are either the very same array or separate arrays; two planes never overlap in
// part. A procedure that writes a plane it also reads through another argument either works element by
// element (each element read before it is written) or takes a snapshot of that source first.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include <emmintrin.h>  // SSE2: part of every x86-64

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

// The helpers below keep every step in 16 bits (no bool conversions), so that g++ vectorises the loops that use
// them with 8 or 16 lanes even on plain SSE2.

// n / 100 rounded to nearest, a half to the even neighbour, given y = 2 n + 100 (n <= 25500). t = floor(1.28 (n + 50)
// + e), 0 <= e < 0.75, so t / 128 = floor((n + 50) / 100) and t is a multiple of 128 exactly when n is a half; a half
// with an odd t / 128 goes down one (t - 1), to the even neighbour.
inline u8 div100y(u16 y) {
    const u16 t = static_cast<u16>((static_cast<u32>(y) * 41944u) >> 16);
    return static_cast<u8>(static_cast<u16>(t - static_cast<u16>(static_cast<u16>(t >> 7) & 1)) >> 7);
}
// n / 100 rounded to nearest, a half to the even neighbour; n <= 25500.
inline u8 div100(u16 n) { return div100y(static_cast<u16>(2 * n + 100)); }
// level % of a plus (100 - level) % of b, rounded to nearest (halves to even); level 0..100.
inline u8 mixPct(u16 a, u16 b, u16 level) {
    return static_cast<u8>(div100(static_cast<u16>(static_cast<u16>(level * a) + static_cast<u16>((100 - level) * b))));
}
// x / 255 rounded to nearest (never a half for integers); x <= 65025: floor((x + 128) 257 / 65536), one
// multiply-high.
inline u8 div255(u16 x) {
    return static_cast<u8>((static_cast<u32>(static_cast<u16>(x + 128)) * 257u) >> 16);
}
// s / 2 rounded to nearest, a half to the even neighbour.
inline u16 div2(u16 s) { return static_cast<u16>((s + ((s >> 1) & 1)) >> 1); }
// s / 16 rounded to nearest, a half to the even neighbour.
inline u16 div16(u16 s) { return static_cast<u16>((s + 7 + ((s >> 4) & 1)) >> 4); }
// The grey of a pixel: (299 R + 587 G + 114 B) / 1000, rounded to nearest, a half to the even neighbour.
// n / 8 = 37 R + 73 G + 14 B + (3 R + 3 G + 2 B) / 8 fits 16 bits; n / 1000 = (n / 8) / 125; the remainder is
// taken modulo 65536 (it is below 1000).
inline u8 grey(u16 r, u16 g, u16 b) {
    const u16 a = static_cast<u16>(37 * r + 73 * g + 14 * b);
    const u16 c = static_cast<u16>(3 * r + 3 * g + 2 * b);
    const u16 n8 = static_cast<u16>(a + (c >> 3));
    const u16 q = static_cast<u16>(static_cast<u16>((static_cast<u32>(n8) * 33555u) >> 16) >> 6);
    const u16 lo = static_cast<u16>(static_cast<u16>(299 * r) + static_cast<u16>(587 * g) + static_cast<u16>(114 * b));
    const u16 rem = static_cast<u16>(lo - static_cast<u16>(q * 1000));
    return static_cast<u8>(q + static_cast<u16>(static_cast<u16>(rem + (q & 1) + 523) >> 10));  // rem + odd(q) >= 501
}
// x times the constant V in every 16-bit lane by one pmullw. The constant is read through a pointer the
// optimiser cannot see through: g++ otherwise turns a multiplication by a constant into chains of shifts and
// adds, several instructions where one pmullw does (and a memory operand keeps it out of the registers).
template <short V>
struct alignas(16) Lanes16 {
    static constexpr short v[8] = {V, V, V, V, V, V, V, V};
};
template <short V>
inline __m128i mulK(__m128i x) {
    const short* p = Lanes16<V>::v;
    asm("" : "+r"(p));
    return _mm_mullo_epi16(x, _mm_load_si128(reinterpret_cast<const __m128i*>(p)));
}
// grey() for 8 pixels in 16-bit lanes (values 0..255), the same steps; n mod 65536 is 8 (n / 8) + the low part.
inline __m128i grey8(__m128i r, __m128i g, __m128i b) {
    const __m128i a = _mm_add_epi16(_mm_add_epi16(mulK<37>(r), mulK<73>(g)), mulK<14>(b));
    const __m128i c = _mm_add_epi16(mulK<3>(_mm_add_epi16(r, g)), _mm_add_epi16(b, b));
    const __m128i n8 = _mm_add_epi16(a, _mm_srli_epi16(c, 3));
    const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(n8, _mm_set1_epi16(static_cast<short>(33555))), 6);
    const __m128i lo = _mm_add_epi16(_mm_slli_epi16(a, 3), c);
    const __m128i rem = _mm_sub_epi16(lo, mulK<1000>(q));
    const __m128i up = _mm_add_epi16(_mm_add_epi16(rem, _mm_and_si128(q, _mm_set1_epi16(1))), _mm_set1_epi16(523));
    return _mm_add_epi16(q, _mm_srli_epi16(up, 10));
}
// The last step of div100y in 16-bit lanes: t / 128, a multiple of 128 with an odd quotient going down one.
inline __m128i halfEven128(__m128i t) {
    return _mm_srli_epi16(_mm_sub_epi16(t, _mm_and_si128(_mm_srli_epi16(t, 7), _mm_set1_epi16(1))), 7);
}
// div100y() in 16-bit lanes.
inline __m128i div100y8(__m128i y) {
    return halfEven128(_mm_mulhi_epu16(y, _mm_set1_epi16(static_cast<short>(41944))));
}

// Forms of v -> (a v + b) / 100 rounded (halves to even) found per call, with one multiply per sample: w = v
// (255 - v for a falling map, so that the slope s = |a| is positive and n = s w + b2), x = 256 w + k, and
// t = floor(x M / 65536) + c; the result is t / 128, or t / 128 after div100y's half-to-even step.
// Direct form: every result R(v) needs 128 R <= t < 128 R + 128, i.e. kM + 65536 c in [LO, HI) with
// LO = max(2^23 R - 256 w M), HI = min(2^23 (R + 1) - 256 w M) over the 256 bytes: M near 327.68 s is tried
// with a little tilt, which lets the halves fall to both sides (impossible when they alternate too often).
// Half step form: div100y's last step is exact for any t in [T, T + 1), T = 1.28 (n + 50): at a half T is a
// multiple of 128, elsewhere its low 7 bits are at least 1.28 and at most 126.72; M = 327.68 s rounded drifts
// by less than 0.5 over the 256 values of w, and k and c put t - T into [0, 1). Every byte is checked.
struct Affine100 {
    u16 M = 0, k = 0, c = 0;
    bool flip = false, halfStep = false, ok = false;
};
inline u8 affine100At(const Affine100& f, u16 v) {
    const u32 x = (static_cast<u32>(f.flip ? 255 - v : v) << 8) | f.k;
    const u16 t = static_cast<u16>(((x * f.M) >> 16) + f.c);
    return static_cast<u8>(f.halfStep ? static_cast<u16>(t - static_cast<u16>((t >> 7) & 1)) >> 7 : t >> 7);
}
inline bool affine100Checked(const Affine100& f, int32_t a, int32_t b) {
    for (int32_t v = 0; v < 256; ++v)
        if (affine100At(f, static_cast<u16>(v)) != div100y(static_cast<u16>(2 * (a * v + b) + 100))) return false;
    return true;
}
inline Affine100 findAffine100(int32_t a, int32_t b) {
    Affine100 f;
    f.flip = a < 0;
    const int32_t s = f.flip ? -a : a, b2 = f.flip ? b + 255 * a : b;
    const int32_t m0 = static_cast<int32_t>(327.68 * s);
    u8 R[256];
    for (int32_t w = 0; w < 256; ++w) R[w] = div100y(static_cast<u16>(2 * (s * w + b2) + 100));
    for (int32_t j = 0; j <= 32; ++j) {  // M = m0, m0 + 1, m0 - 1, m0 + 2, ...
        const int32_t M = m0 + ((j & 1) ? (j + 1) / 2 : -(j / 2));
        if (M < 0 || M > 65535) continue;
        int64_t lo = INT64_MIN, hi = INT64_MAX;
        for (int32_t w = 0; w < 256 && lo < hi; ++w) {
            lo = std::max(lo, (int64_t{R[w]} << 23) - int64_t{256} * w * M);
            hi = std::min(hi, ((int64_t{R[w]} + 1) << 23) - int64_t{256} * w * M);
        }
        for (int32_t k = 0; k < 256 && lo < hi; ++k) {
            const int64_t need = lo - int64_t{k} * M;  // 65536 c >= need
            const int64_t c = need >= 0 ? (need + 65535) / 65536 : -((-need) / 65536);
            if (int64_t{k} * M + 65536 * c >= hi) continue;
            f.M = static_cast<u16>(M);
            f.k = static_cast<u16>(k);
            f.c = static_cast<u16>(c);
            if (affine100Checked(f, a, b)) {
                f.ok = true;
                return f;
            }
        }
    }
    f.halfStep = true;
    const double beta = 1.28 * (b2 + 50);
    for (int32_t M : {m0, m0 + 1}) {
        if (M > 65535) continue;
        const double drift = M / 256.0 - 1.28 * s;  // of t - T per step of w
        const double lo = drift < 0 ? -255 * drift : 0, hi = 1 - (drift > 0 ? 255 * drift : 0);
        for (int32_t k = 0; k < 256 && lo < hi; ++k) {
            const double base = k * static_cast<double>(M) / 65536.0 - beta;  // t - T at w = 0, less c
            const int32_t c = static_cast<int32_t>(std::ceil(lo - base + 1e-9));
            if (base + c > hi - 1e-9) continue;
            f.M = static_cast<u16>(M);
            f.k = static_cast<u16>(k);
            f.c = static_cast<u16>(c);
            if (affine100Checked(f, a, b)) {
                f.ok = true;
                return f;
            }
        }
    }
    f.ok = false;  // the two-multiply form remains
    return f;
}

// d[i] := (a d[i] + b) / 100 rounded (halves to even) over n bytes; a may be negative, a v + b within 0..25500
// for every byte v.
inline void mapAffine100(u8* __restrict d, size_t n, int32_t a, int32_t b) {
    const Affine100 f = findAffine100(a, b);
    size_t i = 0;
    if (f.ok) {
        const __m128i kv = _mm_set1_epi8(static_cast<char>(f.k)), flip = _mm_set1_epi8(f.flip ? -1 : 0);
        const __m128i mv = _mm_set1_epi16(static_cast<short>(f.M)), cv = _mm_set1_epi16(static_cast<short>(f.c));
        auto run = [&](auto last, auto flipped) {
            auto map16 = [&](u8* p) {
                __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                if constexpr (decltype(flipped)::value) w = _mm_xor_si128(w, flip);
                const __m128i lo = last(_mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(kv, w), mv), cv));
                const __m128i hi = last(_mm_add_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(kv, w), mv), cv));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
            };
            for (; i + 32 <= n; i += 32) {
                map16(d + i);
                map16(d + i + 16);
            }
            for (; i + 16 <= n; i += 16) map16(d + i);
        };
        auto halfStep = [](__m128i t) { return halfEven128(t); };
        auto direct = [](__m128i t) { return _mm_srli_epi16(t, 7); };
        if (f.halfStep && f.flip)
            run(halfStep, std::true_type{});
        else if (f.halfStep)
            run(halfStep, std::false_type{});
        else if (f.flip)
            run(direct, std::true_type{});
        else
            run(direct, std::false_type{});
        for (; i < n; ++i) d[i] = affine100At(f, d[i]);
        return;
    }
    const u16 A = static_cast<u16>(2 * a), C = static_cast<u16>(2 * b + 100);  // modulo 2^16: the sum is in range
    const __m128i av = _mm_set1_epi16(static_cast<short>(A)), cv = _mm_set1_epi16(static_cast<short>(C));
    const __m128i z = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = div100y8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, z), av), cv));
        const __m128i hi = div100y8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, z), av), cv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) d[i] = div100y(static_cast<u16>(static_cast<u16>(A * d[i]) + C));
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

// As mapPixels, 16 pixels at a time through vf(r, g, b, out r, out g, out b) on vectors of 16 bytes and the
// rest through f. Each block is read whole before it is written (B, then G, then R), so planes may repeat.
template <class VF, class F>
inline void mapPixels16(u8* R, u8* G, u8* B, size_t n, VF vf, F f) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(R + i));
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(G + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(B + i));
        __m128i o0, o1, o2;
        vf(r, g, b, o0, o1, o2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(B + i), o2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(G + i), o1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(R + i), o0);
    }
    if (i < n) mapPixels(R + i, G + i, B + i, n - i, f);
}

// ---- noise ----------------------------------------------------------------------------------------------

// The library's one generator: each call draws a fresh start value from it, then makes its bytes from that value.
uint64_t noiseSeed();

inline uint64_t splitmix(uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Uniform random bytes: 16 xorshift128 generators side by side (shifts and xors only, so the loop is
// vectorised), each started from the call's start value through splitmix64; 64 bytes a step.
struct NoiseStream {
    u32 x[16], y[16], z[16], w[16];
    explicit NoiseStream(uint64_t start) {
        for (int j = 0; j < 16; ++j) {
            const uint64_t a = splitmix(start + 2 * static_cast<uint64_t>(j));
            const uint64_t b = splitmix(start + 2 * static_cast<uint64_t>(j) + 1);
            x[j] = static_cast<u32>(a) | 1u;  // never all zero
            y[j] = static_cast<u32>(a >> 32);
            z[j] = static_cast<u32>(b);
            w[j] = static_cast<u32>(b >> 32);
        }
    }
    void step() {
        for (int j = 0; j < 16; ++j) {
            const u32 t = x[j] ^ (x[j] << 11);
            x[j] = y[j];
            y[j] = z[j];
            z[j] = w[j];
            w[j] = w[j] ^ (w[j] >> 19) ^ (t ^ (t >> 8));
        }
    }
    // The bytes of step s are w[0..15] at d + 64 s; lanes 4 g .. 4 g + 3 make bytes 16 g .. 16 g + 15 of each
    // step, so each group of four lanes runs through a block of steps in registers (a block of 4 KiB stays in
    // the first-level cache while the four groups fill it).
    void fill(u8* d, size_t n) {
        const size_t steps = n / 64;
        for (size_t s0 = 0; s0 < steps; s0 += 64) {
            const size_t s1 = std::min(steps, s0 + 64);
            for (int g = 0; g < 4; ++g) {
                __m128i* st[4] = {reinterpret_cast<__m128i*>(x + 4 * g), reinterpret_cast<__m128i*>(y + 4 * g),
                                  reinterpret_cast<__m128i*>(z + 4 * g), reinterpret_cast<__m128i*>(w + 4 * g)};
                __m128i X = _mm_loadu_si128(st[0]), Y = _mm_loadu_si128(st[1]), Z = _mm_loadu_si128(st[2]),
                        V = _mm_loadu_si128(st[3]);
                u8* out = d + 16 * g;
                for (size_t s = s0; s < s1; ++s) {
                    const __m128i t = _mm_xor_si128(X, _mm_slli_epi32(X, 11));
                    X = Y;
                    Y = Z;
                    Z = V;
                    V = _mm_xor_si128(_mm_xor_si128(V, _mm_srli_epi32(V, 19)), _mm_xor_si128(t, _mm_srli_epi32(t, 8)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 64 * s), V);
                }
                _mm_storeu_si128(st[0], X);
                _mm_storeu_si128(st[1], Y);
                _mm_storeu_si128(st[2], Z);
                _mm_storeu_si128(st[3], V);
            }
        }
        const size_t i = steps * 64;
        if (i < n) {
            step();
            std::memcpy(d + i, w, n - i);
        }
    }
};

// ---- resampling -----------------------------------------------------------------------------------------

// Resamples the whole source plane (sw x sh samples) onto the rectangle [x0, x0 + rw) x [y0, y0 + rh) of a
// destination plane of stride dstride. src must not be dst (take a snapshot first).
void resampleInto(u8* dst, size_t dstride, int32_t x0, int32_t y0, int32_t rw, int32_t rh, const u8* src,
                  int32_t sw, int32_t sh);

}  // namespace lvk
