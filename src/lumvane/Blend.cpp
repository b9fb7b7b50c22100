// Blend modes: each byte v of the first triple combined with the byte o of the second at the same place.
// The same arithmetic as the channel-threshold preview, so preview and result agree.
#include "lumvane/Internal.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

template <class F>
void blend(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H, F f) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, bR, bG, bB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    for (int c = 0; c < p.n; ++c) map2(p.d[c], p.s[c], n, f);
}

}  // namespace

extern "C" {

void AddBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(R, G, B, bR, bG, bB, W, H, [](u8 v, u8 o) {
        const u32 s = static_cast<u32>(v) + o;
        return static_cast<u8>(s > 255 ? 255 : s);
    });
}

void DarkenBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(R, G, B, bR, bG, bB, W, H, [](u8 v, u8 o) { return v < o ? v : o; });
}

void DiffBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(R, G, B, bR, bG, bB, W, H, [](u8 v, u8 o) { return static_cast<u8>(v > o ? v - o : o - v); });
}

void FiftyMixBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(R, G, B, bR, bG, bB, W, H, [](u8 v, u8 o) { return static_cast<u8>(div2(static_cast<u16>(v + o))); });
}

void LightenBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(R, G, B, bR, bG, bB, W, H, [](u8 v, u8 o) { return v > o ? v : o; });
}

void MultiplyBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(R, G, B, bR, bG, bB, W, H,
          [](u8 v, u8 o) { return div255(static_cast<u16>(v * o)); });
}

void GreyThreshold(u8* R, u8* G, u8* B, const u8* R0, const u8* G0, const u8* B0, int32_t level, int32_t W,
                   int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // L = (R0 + G0 + B0) / 3 rounded, compared with level as a 32-bit value; the first triple's values become
    // v / 2 (L < level) or (v + 255) / 2, rounded halves to even. L < level exactly when s = R0 + G0 + B0 <
    // 3 level - 1 (L = floor((s + 1) / 3)). Chunk by chunk the references are read into a mask before any plane
    // of the chunk is written, so references that are written planes are read as on entry.
    Planes p = distinct(R, G, B);
    const int16_t thr = static_cast<int16_t>(3 * clampi(level, 0, 256) - 1);
    constexpr size_t chunk = 4096;
    u8 mask[chunk];
    for (size_t off = 0; off < n; off += chunk) {
        const size_t c = std::min(chunk, n - off);
        {
            const u8* __restrict r = R0 + off;
            const u8* __restrict g = G0 + off;
            const u8* __restrict b = B0 + off;
            u8* __restrict m = mask;
            for (size_t i = 0; i < c; ++i) m[i] = static_cast<int16_t>(r[i] + g[i] + b[i]) < thr ? 0 : 0xff;
        }
        for (int k = 0; k < p.n; ++k) {
            // dark: half(v); light: (v + 255) / 2 = 128 + half(v - 1) (and 128 for v = 0), where half(w) =
            // w / 2 rounded to even = (w >> 1) + (w & (w >> 1) & 1)
            u8* __restrict d = p.d[k] + off;
            const u8* __restrict m = mask;
            for (size_t i = 0; i < c; ++i) {
                const u8 light = m[i], dec = light & 1, v = d[i];
                const u8 w = static_cast<u8>((v > dec ? v : dec) - dec);
                const u8 h = static_cast<u8>(w >> 1);
                d[i] = static_cast<u8>((h + (w & h & 1)) | (light & 0x80));
            }
        }
    }
}

}  // extern "C"
