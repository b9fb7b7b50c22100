// Blend modes: each byte v of the first triple combined with the byte o of the second at the same place.
// The same arithmetic as the channel-threshold preview, so preview and result agree.
#include "lumvane/Fused.h"
#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

void blend(Loops::Blend op, u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, bR, bG, bB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const auto f = loops().blend[op];
    forBytes(n, 3 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        for (int c = 0; c < p.n; ++c) f(p.d[c] + b, p.s[c] + b, e - b);
    });
}

}  // namespace

extern "C" {

void AddBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(Loops::Add, R, G, B, bR, bG, bB, W, H);
}

void DarkenBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(Loops::Darken, R, G, B, bR, bG, bB, W, H);
}

void DiffBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(Loops::Diff, R, G, B, bR, bG, bB, W, H);
}

void FiftyMixBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(Loops::Fifty, R, G, B, bR, bG, bB, W, H);
}

void LightenBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(Loops::Lighten, R, G, B, bR, bG, bB, W, H);
}

void MultiplyBuffers(u8* R, u8* G, u8* B, const u8* bR, const u8* bG, const u8* bB, int32_t W, int32_t H) {
    blend(Loops::Multiply, R, G, B, bR, bG, bB, W, H);
}

void GreyThreshold(u8* R, u8* G, u8* B, const u8* R0, const u8* G0, const u8* B0, int32_t level, int32_t W,
                   int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // L = (R0 + G0 + B0) / 3 rounded, compared with level as a 32-bit value; the first triple's values become
    // v / 2 (L < level) or (v + 255) / 2, rounded halves to even. L < level exactly when s = R0 + G0 + B0 <
    // 3 level - 1 (L = floor((s + 1) / 3)). Each block of the references is read before any plane of the block
    // is written, so references that are written planes are read as on entry.
    Planes p = distinct(R, G, B);
    const int16_t thr = greySumBound(level);
    const auto f = loops().greyThreshold;
    forBytes(n, 3 + 2 * static_cast<size_t>(p.n), [&](size_t b, size_t e) {
        u8* d[3] = {p.d[0] + b, p.n > 1 ? p.d[1] + b : nullptr, p.n > 2 ? p.d[2] + b : nullptr};
        f(d, p.n, R0 + b, G0 + b, B0 + b, thr, e - b);
    });
}

void LumvaneChannelThreshold(u8* R, u8* G, u8* B, int32_t levelR, int32_t levelG, int32_t levelB, int32_t greyStep,
                             int32_t greyLevel, int32_t mixing, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    ChannelLevels c{};
    const int32_t levels[3] = {levelR, levelG, levelB};
    for (int k = 0; k < 3; ++k) {
        const ByteLevel l = byteLevel(levels[k]);
        c.at[k] = l.at;
        c.en[k] = l.en;
    }
    c.thr = greySumBound(greyLevel);
    const auto f = loops().channelThreshold[mixing >= 0 && mixing < kChannelMixes ? mixing : 0][greyStep == 1 ? 1 : 0];
    forComputeBytes(n, 6, [&](size_t b, size_t e) { f(R + b, G + b, B + b, e - b, c); });
}

}  // extern "C"
