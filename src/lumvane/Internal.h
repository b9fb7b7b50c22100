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

#include "lumvane/Pool.h"

namespace lvk {

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;

// Bytes of a plane with highest indices W, H; 0 when either is negative (nothing to do).
inline size_t planeBytes(int32_t W, int32_t H) {
    return (W < 0 || H < 0) ? 0 : static_cast<size_t>(W + 1) * static_cast<size_t>(H + 1);
}

inline int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A threshold level as a compare of bytes: v reaches the level where v >= at and en is 0xff (a level of 0 or less:
// at 0, every byte; one above 255: en 0, none).
struct ByteLevel {
    u8 at, en;
};
inline ByteLevel byteLevel(int32_t level) {
    return {static_cast<u8>(clampi(level, 0, 255)), static_cast<u8>(level > 255 ? 0 : 0xff)};
}
// The grey step's bound on a pixel's sum s = R + G + B: its grey, (s + 1) / 3 rounded down, is below level exactly
// when s < 3 level - 1.
inline int16_t greySumBound(int32_t level) { return static_cast<int16_t>(3 * clampi(level, 0, 256) - 1); }

// ---- exact integer rounding -------------------------------------------------------------------------------

// The helpers below keep every step in 16 bits; the loops (Loops.h) take the same steps in vector lanes.

// n / 100 rounded to nearest, a half to the even neighbour, given y = 2 n + 100 (n <= 25500). t = floor(1.28 (n + 50)
// + e), 0 <= e < 0.75, so t / 128 = floor((n + 50) / 100) and t is a multiple of 128 exactly when n is a half; a half
// with an odd t / 128 goes down one (t - 1), to the even neighbour.
inline u8 div100y(u16 y) {
    const u16 t = static_cast<u16>((static_cast<u32>(y) * 41944u) >> 16);
    return static_cast<u8>(static_cast<u16>(t - static_cast<u16>(static_cast<u16>(t >> 7) & 1)) >> 7);
}
// n / 100 rounded to nearest, a half to the even neighbour; n <= 25500.
inline u8 div100(u16 n) { return div100y(static_cast<u16>(2 * n + 100)); }
// div100(n) by one multiply-high, n <= 25500: t = floor((n + 51) 41943 / 65536) = floor(0.64 (n + 50) + e) with
// 0.36 <= e < 0.64 over that range, so t / 64 = floor((n + 50) / 100) and t is a multiple of 64 exactly when n is a
// half; a half with an odd t / 64 goes down one, to the even neighbour.
inline u8 div100q(u16 n) {
    const u16 t = static_cast<u16>((static_cast<u32>(n + 51) * 41943u) >> 16);
    return static_cast<u8>(static_cast<u16>(t - static_cast<u16>(static_cast<u16>(t >> 6) & 1)) >> 6);
}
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

// SketchHard at one pixel: the blurred negative x, the reference r, s = max(strength, 64).
inline u8 sketchAt(u8 x, u8 r, u32 s) {
    const u32 q = x == 255 ? 255 : std::min<u32>(255, r * 255u / (255u - x));
    return static_cast<u8>(255 - std::min<u32>(255, ((255 - q) * s) >> 6));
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

// Element-wise work over n bytes of each plane: bands of whole cache lines.
constexpr size_t kLine = 64;

// The pieces of a thread's scratch (Workers, Pool.h), one after another, each on whole cache lines: add gives a
// piece's place, piece the piece at a place of a scratch.
class ScratchLayout {
public:
    template <class T>
    size_t add(size_t n) {
        const size_t at = bytes_;
        bytes_ += (n * sizeof(T) + kLine - 1) / kLine * kLine;
        return at;
    }
    size_t bytes() const { return bytes_; }

private:
    size_t bytes_ = 0;
};
template <class T>
T* piece(unsigned char* scratch, size_t place) {
    return reinterpret_cast<T*>(scratch + place);
}

// How far ahead of the byte it works on a pass with arithmetic between its loads asks memory for its planes: left
// to the processor's own prefetching, such a pass waits on memory for much of its time (a third to half of a 1080p
// alpha fade's). A pass over rows asks for the rows at least this far ahead (aheadOfRows).
constexpr size_t kAhead = 2048;
// How far ahead the threshold takes ask for the lines they take. They skip the lines that take nothing, so the
// processor's own prefetching starts over after every gap and what they read is asked for by them alone; twice
// kAhead went a few percent faster on lines to the right (a run of takes every 256 bytes) and circles.
constexpr size_t kTakeAhead = 4096;
// The distance from a row of len bytes to the one a pass over rows stride bytes apart asks for.
inline size_t aheadOfRows(size_t len, size_t stride) {
    return len == 0 ? 0 : stride * std::max<size_t>(1, (kAhead + len - 1) / len);
}
template <class F>
inline void forBytes(size_t n, size_t bytesPerByte, F&& f) {
    forBands(n, bytesPerByte, f, kLine);
}
// The same for a pass bound by its arithmetic.
template <class F>
inline void forComputeBytes(size_t n, size_t bytesPerByte, F&& f) {
    forBands(n, bytesPerByte, f, kLine, Work::Compute);
}
// d := s over n bytes, in bands.
inline void copyBytes(u8* d, const u8* s, size_t n) {
    forBytes(n, 2, [&](size_t b, size_t e) { std::memcpy(d + b, s + b, e - b); });
}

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

// ---- noise ----------------------------------------------------------------------------------------------

// The library's one generator: each call draws a fresh start value from it, then makes its bytes from that value.
uint64_t noiseStart();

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
    // The stream's bytes: those of step s are w[0..15] at 64 s, and a last partial step gives its first bytes.
    // Loops::noiseFill writes them several lanes at a time.
};

// ---- resampling -----------------------------------------------------------------------------------------

// Resamples each whole source plane src[c] (sw x sh samples) onto the rectangle [x0, x0 + rw) x [y0, y0 + rh) of
// its destination plane dst[c] (stride dstride). No source may be a destination (take a snapshot first).
void resamplePlanes(u8* const* dst, const u8* const* src, int np, size_t dstride, int32_t x0, int32_t y0, int32_t rw,
                    int32_t rh, int32_t sw, int32_t sh);
// Each destination row dst[c] (rows rows of width bytes) takes its row of a[c] fitted into its first `split` bytes
// and its row of b[c] into the rest. A row reads no other row: each is made in a row buffer and then written, so
// any plane may be a source and a destination at once.
void squeezeColumns(u8* const* dst, const u8* const* a, const u8* const* b, int np, size_t width, size_t rows,
                    size_t split);

}  // namespace lvk
