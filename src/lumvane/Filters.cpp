// Filters: blurs, chalk, grey-out, night vision, posterise, sketch, toon.
#include "lumvane/Internal.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

// One 3x3 pass of s into d (the same plane or another), edges repeated. Rows are filtered horizontally into
// a ring of three scratch rows; row y of d is written only after row y + 1 of s has been read, so the pass
// works in place and writes every sample once. Box: the mean of the 9 samples, rounded. Tri: weights
// (1 2 1) x (1 2 1) / 16, rounded, a half to the even neighbour.
template <bool Tri>
void blur3(u8* d, const u8* s, int32_t W, int32_t H, std::vector<u16>& ring) {
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    ring.resize(3 * stride);
    auto hrow = [&](size_t y, u16* __restrict h) {
        const u8* __restrict r = s + y * stride;
        constexpr u32 c = Tri ? 2 : 1;
        if (stride == 1) {
            h[0] = static_cast<u16>((c + 2) * r[0]);
            return;
        }
        h[0] = static_cast<u16>((c + 1) * r[0] + r[1]);
        for (size_t x = 1; x + 1 < stride; ++x) h[x] = static_cast<u16>(r[x - 1] + c * r[x] + r[x + 1]);
        h[stride - 1] = static_cast<u16>(r[stride - 2] + (c + 1) * r[stride - 1]);
    };
    u16* buf[3] = {ring.data(), ring.data() + stride, ring.data() + 2 * stride};
    u16* hc = buf[0];
    u16* hn = buf[1];
    u16* spare = buf[2];
    hrow(0, hc);
    if (rows > 1) hrow(1, hn); else std::memcpy(hn, hc, stride * sizeof(u16));
    u16* hp = hc;  // row -1 repeats row 0
    for (size_t y = 0; y < rows; ++y) {
        u8* __restrict o = d + y * stride;
        const u16* __restrict a = hp;
        const u16* __restrict b = hc;
        const u16* __restrict cc = hn;
        if (Tri)
            for (size_t x = 0; x < stride; ++x) o[x] = static_cast<u8>(div16(u32(a[x]) + 2u * b[x] + cc[x]));
        else
            for (size_t x = 0; x < stride; ++x) o[x] = static_cast<u8>((u32(a[x]) + b[x] + cc[x] + 4) / 9);
        if (y + 1 == rows) break;
        // rotate: the row above the next is this one; the next row's successor is read now, before the
        // next row of d is written
        u16* freeBuf = (hp == hc) ? spare : hp;
        hp = hc;
        hc = hn;
        hn = freeBuf;
        const size_t ny = std::min(y + 2, rows - 1);
        if (ny == y + 1) std::memcpy(hn, hc, stride * sizeof(u16)); else hrow(ny, hn);
    }
}

template <bool Tri>
void blurTriple(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    std::vector<u16> ring;
    for (int c = 0; c < p.n; ++c) blur3<Tri>(p.d[c], p.s[c], W, H, ring);
}

// The grey (GreyScale's) of n pixels into out.
void greyRow(const u8* __restrict r, const u8* __restrict g, const u8* __restrict b, u8* __restrict out, size_t n) {
    const __m128i z = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i vr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + i));
        const __m128i vg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = grey8(_mm_unpacklo_epi8(vr, z), _mm_unpacklo_epi8(vg, z), _mm_unpacklo_epi8(vb, z));
        const __m128i hi = grey8(_mm_unpackhi_epi8(vr, z), _mm_unpackhi_epi8(vg, z), _mm_unpackhi_epi8(vb, z));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) out[i] = grey(r[i], g[i], b[i]);
}

u32 hash32(u32 h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Toon: the unblurred colour posterised to 6 levels (0, 51, ..., 255), darkened to black by the edge
// strength f (0..255): out = colour * (255 - f) / 255, rounded.
inline u8 toonValue(u16 u, u16 f) {
    const u16 q = static_cast<u16>(static_cast<u16>(static_cast<u16>(u * 2 + 51) / 102) * 51);
    return div255(static_cast<u16>(q * static_cast<u16>(255 - f)));
}

template <bool Boost>
void toon(u8* R, u8* G, u8* B, const u8* uR, const u8* uG, const u8* uB, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // Row by row: the greys of the blurred and the sharp row and the edge strength into scratch rows, then
    // each written plane from its sharp plane and the edge strength. A sharp plane that is another written
    // plane is copied first (snapshotSources).
    Planes p = distinct(R, G, B, uR, uG, uB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const u8* U[3] = {uR, uG, uB};  // each row's greys are taken before anything of that row is written
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    Bytes gb(stride), gu(stride), fe(stride);
    for (size_t y = 0; y < rows; ++y) {
        const size_t o = y * stride;
        greyRow(R + o, G + o, B + o, gb.data(), stride);
        greyRow(U[0] + o, U[1] + o, U[2] + o, gu.data(), stride);
        {
            const u8* __restrict xb = gb.data();
            const u8* __restrict xu = gu.data();
            u8* __restrict f = fe.data();
            for (size_t x = 0; x < stride; ++x) {
                const int16_t e = static_cast<int16_t>(xb[x] - xu[x]);  // blurred minus sharp
                int16_t v;
                if (Boost) {
                    const int16_t a = e < 0 ? static_cast<int16_t>(-e) : e;
                    v = static_cast<int16_t>((a - 3) * 24);
                } else {
                    v = static_cast<int16_t>((e - 6) * 16);
                }
                v = v < 0 ? 0 : v;
                f[x] = static_cast<u8>(v > 255 ? 255 : v);
            }
        }
        for (int c = 0; c < p.n; ++c) {
            u8* __restrict d = p.d[c] + o;
            const u8* __restrict u = p.s[c] + o;
            const u8* __restrict f = fe.data();
            if (p.d[c] == p.s[c]) {
                for (size_t x = 0; x < stride; ++x) d[x] = toonValue(d[x], f[x]);
            } else {
                for (size_t x = 0; x < stride; ++x) d[x] = toonValue(u[x], f[x]);
            }
        }
    }
}

// GreyOut: a pixel whose chosen channel exceeds the larger of the other two by more than t keeps its colour;
// every other pixel moves P % toward its grey (rounded, halves to even). All in one pass per pixel; a plane
// in several positions gets the same value from each.
template <int Ch>
void greyOutPixels(u8* R, u8* G, u8* B, size_t n, u16 P, int16_t t) {
    const u16 A = static_cast<u16>(2 * (100 - P));  // the value's share, doubled for div100y
    mapPixels16(
        R, G, B, n,
        [=](__m128i r, __m128i g, __m128i b, __m128i& o0, __m128i& o1, __m128i& o2) {
            const __m128i z = _mm_setzero_si128();
            const __m128i c = Ch == 1 ? r : (Ch == 2 ? g : b);
            const __m128i other = _mm_max_epu8(Ch == 1 ? g : r, Ch == 3 ? g : b);
            const __m128i tt = _mm_set1_epi16(t);
            const __m128i keep = _mm_packs_epi16(
                _mm_cmpgt_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(c, z), _mm_unpacklo_epi8(other, z)), tt),
                _mm_cmpgt_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(c, z), _mm_unpackhi_epi8(other, z)), tt));
            const __m128i rl = _mm_unpacklo_epi8(r, z), gl = _mm_unpacklo_epi8(g, z), bl = _mm_unpacklo_epi8(b, z);
            const __m128i rh = _mm_unpackhi_epi8(r, z), gh = _mm_unpackhi_epi8(g, z), bh = _mm_unpackhi_epi8(b, z);
            const __m128i p2 = _mm_set1_epi16(static_cast<short>(2 * P)), a = _mm_set1_epi16(static_cast<short>(A));
            const __m128i hundred = _mm_set1_epi16(100);
            const __m128i baseL = _mm_add_epi16(_mm_mullo_epi16(grey8(rl, gl, bl), p2), hundred);
            const __m128i baseH = _mm_add_epi16(_mm_mullo_epi16(grey8(rh, gh, bh), p2), hundred);
            auto mix = [&](__m128i v, __m128i vl, __m128i vh) {
                const __m128i m = _mm_packus_epi16(div100y8(_mm_add_epi16(baseL, _mm_mullo_epi16(vl, a))),
                                                   div100y8(_mm_add_epi16(baseH, _mm_mullo_epi16(vh, a))));
                return _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, m));
            };
            o0 = mix(r, rl, rh);
            o1 = mix(g, gl, gh);
            o2 = mix(b, bl, bh);
        },
        [=](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) {
            const u16 base = static_cast<u16>(static_cast<u16>(2 * P * grey(r, g, b)) + 100);
            const u8 c = Ch == 1 ? r : (Ch == 2 ? g : b);
            const u8 x = Ch == 1 ? g : r;
            const u8 z = Ch == 3 ? g : b;
            const u8 other = x > z ? x : z;
            const u8 keep = static_cast<int16_t>(c - other) > t ? 0xff : 0;
            auto mix = [=](u8 v) {
                const u8 m = div100y(static_cast<u16>(base + static_cast<u16>(A * v)));
                return static_cast<u8>((v & keep) | (m & static_cast<u8>(~keep)));
            };
            o0 = mix(r);
            o1 = mix(g);
            o2 = mix(b);
        });
}

// NightVision, one row: brightness v = min(255, 3/2 grey + 24), times K / 8 (7 on odd rows: scan lines);
// G = v, R = v * 77 / 256, B = v * 38 / 256 (rounded half up). A plane in several positions ends as its
// first position's value (B, G, R written in that order).
template <u16 K>
void nightRow(u8* R, u8* G, u8* B, size_t n) {
    mapPixels16(
        R, G, B, n,
        [](__m128i r, __m128i g, __m128i b, __m128i& o0, __m128i& o1, __m128i& o2) {
            const __m128i z = _mm_setzero_si128();
            auto bright = [](__m128i gy) {
                const __m128i g3 = _mm_add_epi16(gy, _mm_add_epi16(gy, gy));
                __m128i t = _mm_add_epi16(_mm_srli_epi16(g3, 1), _mm_set1_epi16(24));
                t = _mm_min_epi16(t, _mm_set1_epi16(255));
                return K == 8 ? t : _mm_srli_epi16(mulK<K>(t), 3);
            };
            const __m128i vl = bright(grey8(_mm_unpacklo_epi8(r, z), _mm_unpacklo_epi8(g, z), _mm_unpacklo_epi8(b, z)));
            const __m128i vh = bright(grey8(_mm_unpackhi_epi8(r, z), _mm_unpackhi_epi8(g, z), _mm_unpackhi_epi8(b, z)));
            auto round8 = [](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(128)), 8); };
            o0 = _mm_packus_epi16(round8(mulK<77>(vl)), round8(mulK<77>(vh)));
            o1 = _mm_packus_epi16(vl, vh);
            o2 = _mm_packus_epi16(round8(mulK<38>(vl)), round8(mulK<38>(vh)));
        },
        [](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) {
            const u16 gy = grey(r, g, b);
            u16 t = static_cast<u16>(((gy * 3) >> 1) + 24);
            t = t > 255 ? 255 : t;
            const u16 v = static_cast<u16>((t * K) >> 3);
            o0 = static_cast<u8>((v * 77 + 128) >> 8);
            o1 = static_cast<u8>(v);
            o2 = static_cast<u8>((v * 38 + 128) >> 8);
        });
}

}  // namespace

extern "C" {

void BoxBlur(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H) {
    blurTriple<false>(R, G, B, sR, sG, sB, W, H);
}

void TriBlur(u8* R, u8* G, u8* B, int32_t W, int32_t H) { blurTriple<true>(R, G, B, R, G, B, W, H); }

void ChalkFilter(u8* R, u8* G, u8* B, int32_t W, int32_t H, int32_t strength) {
    const size_t n = planeBytes(W, H);
    if (!n || strength <= 0) return;
    // Chalk grain: short diagonal strokes (constant x - y, 4 rows long) whose hashed brightness g is above
    // 255 - strength % lighten the picture toward white by a = (g - thr) * 255 / (256 - thr).
    const int32_t s = std::min(strength, 100);
    const u32 thr = static_cast<u32>(255 - s * 255 / 100);
    u8 lift[256];
    for (u32 g = 0; g < 256; ++g) lift[g] = static_cast<u8>(g > thr ? (g - thr) * 255 / (256 - thr) : 0);
    // The grain repeats every 256 columns and 256 rows: a table of 64 rows of 4 (y / 4 mod 64) by 256 diagonals
    // ((x - y) mod 256), built per call; each picture row is a rotated copy of one table row.
    Bytes table(64 * 256);
    for (u32 r = 0; r < 64; ++r)
        for (u32 d = 0; d < 256; ++d) table[r * 256 + d] = lift[hash32(d * 0x9e3779b1U ^ (r * 0x85ebca77U)) & 255];
    Planes p = distinct(R, G, B);
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    Bytes a(stride);
    for (size_t y = 0; y < rows; ++y) {
        const u8* t = table.data() + ((y >> 2) & 63) * 256;
        size_t idx = (256 - (y & 255)) & 255;  // (x - y) mod 256 at x = 0
        for (size_t x = 0; x < stride;) {
            const size_t len = std::min<size_t>(256 - idx, stride - x);
            std::memcpy(a.data() + x, t + idx, len);
            x += len;
            idx = 0;
        }
        for (int c = 0; c < p.n; ++c) {
            u8* __restrict d = p.d[c] + y * stride;
            const u8* __restrict am = a.data();
            const __m128i z = _mm_setzero_si128(), ones = _mm_set1_epi8(-1);
            const __m128i c128 = _mm_set1_epi16(128), c257 = _mm_set1_epi16(257);
            size_t x = 0;
            for (; x + 16 <= stride; x += 16) {  // v + div255((255 - v) a), the product rounded by multiply-high
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(am + x));
                const __m128i u = _mm_xor_si128(v, ones);
                const __m128i lo = _mm_mulhi_epu16(
                    _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(u, z), _mm_unpacklo_epi8(g, z)), c128), c257);
                const __m128i hi = _mm_mulhi_epu16(
                    _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(u, z), _mm_unpackhi_epi8(g, z)), c128), c257);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_add_epi8(v, _mm_packus_epi16(lo, hi)));
            }
            for (; x < stride; ++x)
                d[x] = static_cast<u8>(d[x] + div255(static_cast<u16>(static_cast<u16>(255 - d[x]) * am[x])));
        }
    }
}

void GreyOut(u8* R, u8* G, u8* B, int16_t pct, int32_t channel, int32_t tolerance, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || channel < 1 || channel > 3 || pct <= 0) return;
    const u16 P = static_cast<u16>(std::min<int32_t>(pct, 100));
    const int16_t t = static_cast<int16_t>(clampi(tolerance, -256, 256));
    if (channel == 1)
        greyOutPixels<1>(R, G, B, n, P, t);
    else if (channel == 2)
        greyOutPixels<2>(R, G, B, n, P, t);
    else
        greyOutPixels<3>(R, G, B, n, P, t);
}

void NightVision(u8* R, u8* G, u8* B, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    for (size_t y = 0; y < rows; ++y) {
        const size_t o = y * stride;
        if (y & 1)
            nightRow<7>(R + o, G + o, B + o, stride);
        else
            nightRow<8>(R + o, G + o, B + o, stride);
    }
}

void Posterize(u8* R, u8* G, u8* B, int32_t levels, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // levels values per channel (2..256): v -> round(round(v (levels - 1) / 255) * 255 / (levels - 1)),
    // rounded to nearest, halves to even
    const u32 k = static_cast<u32>(clampi(levels, 2, 256)) - 1;
    if (k == 255) return;
    u8 lut[256];
    for (u32 v = 0; v < 256; ++v) {
        const u32 q = (v * k * 2 + 255) / 510;  // never a half
        const u32 num = q * 255, r = num % k, base = num / k;
        lut[v] = static_cast<u8>(base + ((2 * r > k) | ((2 * r == k) & (base & 1))));
    }
    // In 16-bit lanes: q = div255(v k); t = floor(256 (255 q + k / 2) / k + e), 0 <= e < 1, as
    // I q + 128 + floor(q M / 65536) with 65280 = I k + A and M = ceil(65536 A / k) (q <= 254, so e < 0.004).
    // t / 256 is 255 q / k rounded half up. For even k a remainder of r / k shows as r 256 / k >= 1 in the low
    // byte of t, which is 0 only for a half; a half with an odd t / 256 goes down one (t - 1). Odd k: no halves.
    const __m128i kv = _mm_set1_epi16(static_cast<short>(k)), iv = _mm_set1_epi16(static_cast<short>(65280 / k));
    const __m128i mv = _mm_set1_epi16(static_cast<short>(((65280 % k) * 65536 + k - 1) / k));
    const __m128i one = _mm_set1_epi16(1), c128 = _mm_set1_epi16(128);
    const __m128i c257 = _mm_set1_epi16(257), z = _mm_setzero_si128();
    auto run = [&](auto last) {  // last: t to the result
        auto post8 = [&](__m128i v) {
            const __m128i q = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, kv), c128), c257);
            return last(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(q, iv), _mm_mulhi_epu16(q, mv)), c128));
        };
        Planes p = distinct(R, G, B);
        for (int c = 0; c < p.n; ++c) {
            u8* d = p.d[c];
            size_t i = 0;
            for (; i + 16 <= n; i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                                 _mm_packus_epi16(post8(_mm_unpacklo_epi8(v, z)), post8(_mm_unpackhi_epi8(v, z))));
            }
            for (; i < n; ++i) d[i] = lut[d[i]];
        }
    };
    if (k % 2 == 0)
        run([&](__m128i t) { return _mm_srli_epi16(_mm_sub_epi16(t, _mm_and_si128(_mm_srli_epi16(t, 8), one)), 8); });
    else
        run([](__m128i t) { return _mm_srli_epi16(t, 8); });
}

void SketchHard(u8* R, u8* G, u8* B, const u8* rR, const u8* rG, const u8* rB, int32_t W, int32_t H,
                uint8_t strength) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // Colour dodge of the reference by the blurred negative, q = min(255, ref * 255 / (255 - x)) (255 where
    // x = 255): paper where the two cancel, dark where the reference is darker than its surroundings. The
    // line darkness 255 - q is then multiplied by strength / 64 (at least 1): out = 255 - min(255, ...).
    const u32 s = std::max<u32>(strength, 64);
    Bytes table(65536);
    for (u32 x = 0; x < 256; ++x)
        for (u32 r = 0; r < 256; ++r) {
            const u32 q = x == 255 ? 255 : std::min<u32>(255, r * 255 / (255 - x));
            const u32 dark = std::min<u32>(255, ((255 - q) * s) >> 6);
            table[(x << 8) | r] = static_cast<u8>(255 - dark);
        }
    Planes p = distinct(R, G, B, rR, rG, rB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const u8* T = table.data();
    for (int c = 0; c < p.n; ++c) map2(p.d[c], p.s[c], n, [T](u8 x, u8 r) { return T[(u32(x) << 8) | r]; });
}

void ToonFilter(u8* R, u8* G, u8* B, const u8* uR, const u8* uG, const u8* uB, int32_t W, int32_t H) {
    toon<false>(R, G, B, uR, uG, uB, W, H);
}

void ToonFilter2(u8* R, u8* G, u8* B, const u8* uR, const u8* uG, const u8* uB, int32_t W, int32_t H) {
    toon<true>(R, G, B, uR, uG, uB, W, H);
}

}  // extern "C"
