// Whole-picture operations: fill, grey, negative, threshold.
#include "lumvane/Internal.h"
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
    for (int c = 0; c < p.n; ++c) {
        int first = 0;
        while (in[first] != p.d[c]) ++first;
        std::memset(p.d[c], k[first], n);
    }
}

void GreyScale(u8* R, u8* G, u8* B, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n || (R == G && G == B)) return;  // one plane three times is grey already
    mapPixels16(
        R, G, B, n,
        [](__m128i r, __m128i g, __m128i b, __m128i& o0, __m128i& o1, __m128i& o2) {
            const __m128i z = _mm_setzero_si128();
            const __m128i lo = grey8(_mm_unpacklo_epi8(r, z), _mm_unpacklo_epi8(g, z), _mm_unpacklo_epi8(b, z));
            const __m128i hi = grey8(_mm_unpackhi_epi8(r, z), _mm_unpackhi_epi8(g, z), _mm_unpackhi_epi8(b, z));
            o0 = o1 = o2 = _mm_packus_epi16(lo, hi);
        },
        [](u8 r, u8 g, u8 b, u8& o0, u8& o1, u8& o2) { o0 = o1 = o2 = grey(r, g, b); });
}

void Negative(u8* R, u8* G, u8* B, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    Planes p = distinct(R, G, B);
    for (int c = 0; c < p.n; ++c) map1(p.d[c], n, [](u8 v) { return static_cast<u8>(255 - v); });
}

void Threshold(u8* P, int32_t level, int32_t W, int32_t H) {
    const size_t n = planeBytes(W, H);
    if (!n) return;
    if (level <= 0) {
        std::memset(P, 255, n);
        return;
    }
    if (level > 255) {
        std::memset(P, 0, n);
        return;
    }
    const u8 t = static_cast<u8>(level);
    map1(P, n, [=](u8 v) { return static_cast<u8>(v >= t ? 255 : 0); });
}

}  // extern "C"
