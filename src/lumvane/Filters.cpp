// Filters: blurs, chalk, grey-out, night vision, posterise, sketch, toon.
#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

// One 3x3 pass of each source plane into its written plane (the same plane or another), edges repeated, in bands
// of rows. A pass in place reads the rows just outside its band from copies taken before any band writes.
template <bool Tri>
void blurTriple(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    const Bands bands = bandsFor(rows, 2 * stride * static_cast<size_t>(p.n), 1, Work::Compute);
    Bytes edges(bands.n > 1 ? static_cast<size_t>(p.n) * bands.n * 2 * stride : 0);
    auto edge = [&](int c, size_t i, int below) { return edges.data() + ((static_cast<size_t>(c) * bands.n + i) * 2 + below) * stride; };
    if (bands.n > 1)
        for (int c = 0; c < p.n; ++c) {
            if (p.d[c] != p.s[c]) continue;
            for (size_t i = 0; i < bands.n; ++i) {
                if (bands.begin(i) > 0) std::memcpy(edge(c, i, 0), p.s[c] + (bands.begin(i) - 1) * stride, stride);
                if (bands.end(i) < rows) std::memcpy(edge(c, i, 1), p.s[c] + bands.end(i) * stride, stride);
            }
        }
    std::vector<u16> rings(bands.n * 3 * stride);
    const auto blur = loops().blur[Tri ? 1 : 0];
    forBands(bands, [&](size_t b, size_t e) {
        const size_t i = bands.per ? b / bands.per : 0;
        for (int c = 0; c < p.n; ++c) {
            const bool inPlace = p.d[c] == p.s[c];
            const u8* above = b == 0 ? nullptr : (inPlace ? edge(c, i, 0) : p.s[c] + (b - 1) * stride);
            const u8* below = e == rows ? nullptr : (inPlace ? edge(c, i, 1) : p.s[c] + e * stride);
            blur(p.d[c], p.s[c], stride, b, e, rows, above, below, rings.data() + i * 3 * stride);
        }
    });
}

u32 hash32(u32 h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Toon: pixel by pixel, the greys of the blurred triple (the written one, as on entry) and of the sharp one give
// the edge strength; each written plane then comes from its sharp plane. A sharp plane that is another written
// plane is copied first; the greys of a block are taken before any plane of the block is written.
template <bool Boost>
void toon(u8* R, u8* G, u8* B, const u8* uR, const u8* uG, const u8* uB, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, uR, uG, uB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const auto f = loops().toon[Boost ? 1 : 0];
    forComputeBytes(n, 6 + 2 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        const u8* bl[3] = {R + b, G + b, B + b};
        const u8* sh[3] = {uR + b, uG + b, uB + b};
        u8* d[3] = {};
        const u8* ds[3] = {};
        for (int c = 0; c < p.n; ++c) {
            d[c] = p.d[c] + b;
            ds[c] = p.s[c] + b;
        }
        f(bl, sh, d, ds, p.n, e - b);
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
    // ((x - y) mod 256), built per call, each row held twice over, so that the lift of any 256 columns of a
    // picture row is one run of the table row from (x - y) mod 256: every 256 columns read the same run, in place.
    Bytes table(64 * 512);
    for (u32 r = 0; r < 64; ++r)
        for (u32 d = 0; d < 256; ++d)
            table[r * 512 + d] = table[r * 512 + 256 + d] = lift[hash32(d * 0x9e3779b1U ^ (r * 0x85ebca77U)) & 255];
    Planes p = distinct(R, G, B);
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    const auto chalk = loops().chalk;
    forBands(rows, 2 * stride * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (size_t y = b; y < e; ++y) {
            const u8* a = table.data() + ((y >> 2) & 63) * 512 + ((256 - (y & 255)) & 255);  // at x = 0
            for (int c = 0; c < p.n; ++c)
                for (size_t x = 0; x < stride; x += 256)
                    chalk(p.d[c] + y * stride + x, a, std::min<size_t>(256, stride - x));
        }
    });
}

void GreyOut(u8* R, u8* G, u8* B, int16_t pct, int32_t channel, int32_t tolerance, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || channel < 1 || channel > 3 || pct <= 0) return;
    const u16 P = static_cast<u16>(std::min<int32_t>(pct, 100));
    const int16_t t = static_cast<int16_t>(clampi(tolerance, -256, 256));
    const auto f = loops().greyOut[channel - 1];
    forComputeBytes(n, 6, [&](size_t b, size_t e) { f(R + b, G + b, B + b, e - b, P, t); });
}

void NightVision(u8* R, u8* G, u8* B, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    const auto* night = loops().night;
    forComputeBands(rows, 6 * stride, [&](size_t b, size_t e) {
        for (size_t y = b; y < e; ++y) {
            const size_t o = y * stride;
            night[y & 1](R + o, G + o, B + o, stride);
        }
    });
}

void Posterize(u8* R, u8* G, u8* B, int32_t levels, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // levels values per channel (2..256): v -> round(round(v (levels - 1) / 255) * 255 / (levels - 1)),
    // rounded to nearest, halves to even
    const u32 k = static_cast<u32>(clampi(levels, 2, 256)) - 1;
    if (k == 255) return;
    Planes p = distinct(R, G, B);
    const auto post = loops().posterize;
    forBytes(n, 2 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (int c = 0; c < p.n; ++c) post(p.d[c] + b, e - b, k);
    });
}

void SketchHard(u8* R, u8* G, u8* B, const u8* rR, const u8* rG, const u8* rB, int32_t W, int32_t H,
                uint8_t strength) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // Colour dodge of the reference by the blurred negative, q = min(255, ref * 255 / (255 - x)) (255 where
    // x = 255): paper where the two cancel, dark where the reference is darker than its surroundings. The
    // line darkness 255 - q is then multiplied by strength / 64 (at least 1): out = 255 - min(255, ...).
    const u32 s = sketchStrength(strength);
    Planes p = distinct(R, G, B, rR, rG, rB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const Loops& L = loops();
    const Bytes table = sketchTable(L, s);
    forBytes(n, 3 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (int c = 0; c < p.n; ++c) L.sketch(p.d[c] + b, p.s[c] + b, e - b, s, table.data());
    });
}

void ToonFilter(u8* R, u8* G, u8* B, const u8* uR, const u8* uG, const u8* uB, int32_t W, int32_t H) {
    toon<false>(R, G, B, uR, uG, uB, W, H);
}

void ToonFilter2(u8* R, u8* G, u8* B, const u8* uR, const u8* uG, const u8* uB, int32_t W, int32_t H) {
    toon<true>(R, G, B, uR, uG, uB, W, H);
}

}  // extern "C"
