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
    // v / 2 (L < level) or (v + 255) / 2, rounded halves to even. L is read for every pixel before any write.
    Planes p = distinct(R, G, B);
    const u8* ref[3] = {R0, G0, B0};
    Bytes keep[3];
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < p.n; ++c)
            if (ref[i] == p.d[c]) {
                keep[i].assign(ref[i], ref[i] + n);
                ref[i] = keep[i].data();
                break;
            }
    const u16 lv = static_cast<u16>(clampi(level, 0, 256));
    for (int c = 0; c < p.n; ++c) {
        u8* __restrict d = p.d[c];
        const u8* r = ref[0];
        const u8* g = ref[1];
        const u8* b = ref[2];
        for (size_t i = 0; i < n; ++i) {
            const u16 L = static_cast<u16>(static_cast<u16>(r[i] + g[i] + b[i] + 1) / 3);
            const u16 v = d[i];
            const u16 dark = div2(v), light = div2(static_cast<u16>(v + 255));
            d[i] = static_cast<u8>(L < lv ? dark : light);
        }
    }
}

}  // extern "C"
