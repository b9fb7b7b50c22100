// Whole-picture operations: fill, grey, negative, threshold.
#include "lumvane/Fused.h"
#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Lumvane.h"

using namespace lvk;

extern "C" {

void FillBufferColor(u8* R, u8* G, u8* B, uint8_t r, uint8_t g, uint8_t b, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // a plane passed in several positions takes the colour byte of its first position
    Planes p = distinct(R, G, B);
    const u8 k[3] = {r, g, b};
    u8* in[3] = {R, G, B};
    u8 fill[3];
    for (int c = 0; c < p.n; ++c) {
        int first = 0;
        while (in[first] != p.d[c]) ++first;
        fill[c] = k[first];
    }
    // The second argument counts bytes moved per picture byte; the fill writes one byte per
    // distinct plane and reads none.
    forBytes(n, static_cast<size_t>(p.n), [&](size_t s, size_t e) {
        for (int c = 0; c < p.n; ++c) std::memset(p.d[c] + s, fill[c], e - s);
    });
}

void GreyScale(u8* R, u8* G, u8* B, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || (R == G && G == B)) return;  // one plane three times is grey already
    const auto grey = loops().grey;
    // Three planes are read and written, so each picture byte moves six bytes.
    forBytes(n, 6, [&](size_t s, size_t e) { grey(R + s, G + s, B + s, e - s); });
}

void Negative(u8* R, u8* G, u8* B, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B);
    const auto neg = loops().negative;
    // Each distinct plane is read and written once, two bytes per picture byte each.
    forBytes(n, 2 * static_cast<size_t>(p.n), [&](size_t s, size_t e) {
        for (int c = 0; c < p.n; ++c) neg(p.d[c] + s, e - s);
    });
}

void Threshold(u8* P, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    // Outside 1..255 no compare is needed: at level 0 or below every byte reaches it (255), above
    // 255 none does (0).
    if (level <= 0 || level > 255) {
        const int v = level <= 0 ? 255 : 0;
        forBytes(n, 1, [&](size_t s, size_t e) { std::memset(P + s, v, e - s); });
        return;
    }
    const u8 t = static_cast<u8>(level);
    const auto thr = loops().threshold;
    forBytes(n, 2, [&](size_t s, size_t e) { thr(P + s, e - s, t); });
}

void LumvaneGreyCut(u8* R, u8* G, u8* B, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    const auto cut = loops().greyCut;
    // Level 300 gives at 255 and en 0, so no pixel reaches it; level -5 gives at 0 and en 0xff, so
    // every pixel does.
    const ByteLevel l = byteLevel(level);
    forBytes(n, 6, [&](size_t s, size_t e) { cut(R + s, G + s, B + s, e - s, l.at, l.en); });
}

}  // extern "C"
