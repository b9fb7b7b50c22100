// Mixes of a picture with a second picture, a colour or a filtered copy of itself, by a percentage or a mask.
#include "lumvane/Internal.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

namespace {

// Every distinct written plane c: d := level % of d plus (100 - level) % of o, o the constant k[c].
void mixConst(u8* R, u8* G, u8* B, const u8 k[3], int32_t level, size_t n) {
    const u16 L = static_cast<u16>(clampi(level, 0, 100));
    u8* in[3] = {R, G, B};
    for (int c = 0; c < 3; ++c) {
        bool seen = false;
        for (int j = 0; j < c; ++j) seen |= (in[j] == in[c]);
        if (seen) continue;
        const u16 o = k[c];
        if (L == 0) {
            std::memset(in[c], static_cast<int>(o), n);
        } else if (L < 100) {
            mapAffine100(in[c], n, L, (100 - L) * o);
        }
    }
}

}  // namespace

extern "C" {

void MixBuffers(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t level, int32_t W,
                int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u16 L = static_cast<u16>(clampi(level, 0, 100));
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    for (int c = 0; c < p.n; ++c) {
        if (L == 100) continue;
        if (L == 0) {
            if (p.d[c] != p.s[c]) std::memcpy(p.d[c], p.s[c], n);
            continue;
        }
        if (p.d[c] == p.s[c]) continue;  // v mixed with itself is v
        const u16 A = static_cast<u16>(2 * L), B2 = static_cast<u16>(2 * (100 - L));
        map2(p.d[c], p.s[c], n, [=](u8 v, u8 o) {
            return div100y(static_cast<u16>(static_cast<u16>(A * v) + static_cast<u16>(B2 * o) + 100));
        });
    }
}

void MixBufferColor(u8* R, u8* G, u8* B, uint8_t r, uint8_t g, uint8_t b, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8 k[3] = {r, g, b};
    mixConst(R, G, B, k, level, n);
}

void MixBufferNegative(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u16 L = static_cast<u16>(clampi(level, 0, 100));  // share of the negative
    if (L == 0) return;
    Planes p = distinct(R, G, B);
    for (int c = 0; c < p.n; ++c) {
        if (L == 100) {
            map1(p.d[c], n, [](u8 v) { return static_cast<u8>(255 - v); });
            continue;
        }
        mapAffine100(p.d[c], n, 100 - 2 * L, 255 * L);  // (100 - L) v + L (255 - v)
    }
}

void MixBufferChannels(u8* R, u8* G, u8* B, int32_t level, int32_t code, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || code < 1 || code > 6) return;
    // the channels that the filter passes: 1 red, 2 green, 3 blue, 4 red and green, 5 red and blue, 6 green and blue
    static const bool pass[7][3] = {{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    const u16 L = static_cast<u16>(clampi(level, 0, 100));  // share of the unfiltered picture
    if (L == 100) return;
    u8* in[3] = {R, G, B};
    for (int c = 0; c < 3; ++c) {
        bool seen = false;
        for (int j = 0; j < c; ++j) seen |= (in[j] == in[c]);
        if (seen || pass[code][c]) continue;
        if (L == 0)
            std::memset(in[c], 0, n);
        else
            mapAffine100(in[c], n, L, 0);
    }
}

void IncreaseBrightness(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8 white[3] = {255, 255, 255};
    mixConst(R, G, B, white, 100 - clampi(level, 0, 100), n);
}

void IncreaseDarkness(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const u8 black[3] = {0, 0, 0};
    mixConst(R, G, B, black, 100 - clampi(level, 0, 100), n);
}

void AlphaMix(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B, iR, iG, iB);
    Bytes keep[3], keepM;
    snapshotSources(p, n, keep);
    for (int c = 0; c < p.n; ++c)
        if (M == p.d[c] && c + 1 < p.n) {  // the mask is written by this call: read it as it was on entry
            keepM.assign(M, M + n);
            M = keepM.data();
            break;
        }
    for (int c = 0; c < p.n; ++c)
        map3(p.d[c], p.s[c], M, n, [](u8 v, u8 o, u8 m) {
            return div255(static_cast<u16>(static_cast<u16>(v * (255 - m)) + static_cast<u16>(o * m)));
        });
}

void AlphaMixThresh(u8* R, u8* G, u8* B, const u8* iR, const u8* iG, const u8* iB, const u8* M, int32_t level,
                    int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || level <= 0) return;
    Planes p = distinct(R, G, B, iR, iG, iB);
    Bytes keep[3], keepM;
    snapshotSources(p, n, keep);
    if (level > 255) {
        for (int c = 0; c < p.n; ++c)
            if (p.d[c] != p.s[c]) std::memcpy(p.d[c], p.s[c], n);
        return;
    }
    for (int c = 0; c < p.n; ++c)
        if (M == p.d[c] && c + 1 < p.n) {
            keepM.assign(M, M + n);
            M = keepM.data();
            break;
        }
    const u8 t = static_cast<u8>(level);
    for (int c = 0; c < p.n; ++c)
        map3(p.d[c], p.s[c], M, n, [=](u8 v, u8 o, u8 m) { return m < t ? o : v; });
}

void BoxMix(u8* R, u8* G, u8* B, const u8* sR, const u8* sG, const u8* sB, int32_t W, int32_t H, int32_t x1,
            int32_t y1, int32_t x2, int32_t y2) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, W);
    y2 = std::min(y2, H);
    if (x1 > x2 || y1 > y2) return;
    Planes p = distinct(R, G, B, sR, sG, sB);
    Bytes keep[3];
    snapshotSources(p, n, keep);
    const size_t stride = static_cast<size_t>(W) + 1, len = static_cast<size_t>(x2 - x1 + 1);
    for (int c = 0; c < p.n; ++c) {
        if (p.d[c] == p.s[c]) continue;
        if (x1 == 0 && x2 == W) {
            const size_t off = static_cast<size_t>(y1) * stride;
            std::memcpy(p.d[c] + off, p.s[c] + off, static_cast<size_t>(y2 - y1 + 1) * stride);
            continue;
        }
        for (int32_t y = y1; y <= y2; ++y) {
            const size_t off = static_cast<size_t>(y) * stride + static_cast<size_t>(x1);
            std::memcpy(p.d[c] + off, p.s[c] + off, len);
        }
    }
}

}  // extern "C"
