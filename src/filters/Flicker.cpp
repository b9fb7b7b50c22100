#include "filters/Flicker.h"

#include "core/VbText.h"

#include <array>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lv {

namespace {

#if defined(__SSE2__)
// n / 100 rounded, a half to the even neighbour, in each 16-bit lane of n 0..25500: (n + 50) / 100 is
// (n + 50) * 5243 >> 19 exactly below 43690; where n + 50 is a multiple of 100 (a half) and that quotient is
// odd, it is one too high.
struct Hundredths {
    // Constants the optimiser must treat as unknown: g++ otherwise turns the multiplication by 100 into a chain
    // of shifts and adds, where one pmullw does.
    static __m128i lanes(short v) {
        __m128i x = _mm_set1_epi16(v);
        asm("" : "+x"(x));
        return x;
    }
    __m128i fifty = lanes(50), hundred = lanes(100), magic = lanes(5243), one = lanes(1);

    __m128i rounded(__m128i n) const {
        const __m128i up = _mm_add_epi16(n, fifty);
        const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(up, magic), 3);
        const __m128i half = _mm_cmpeq_epi16(_mm_mullo_epi16(q, hundred), up);
        return _mm_sub_epi16(q, _mm_and_si128(half, _mm_and_si128(q, one)));
    }
};

inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
#endif

// A frame's flicker colour, asked from the host for every frame: the pairs of frames are counted from
// frame 0, not from the start of the range.
std::array<uint8_t, 3> flickerColour(HostObject& host, int32_t f) {
    const int32_t c = f % 4 < 2 ? host.Quo_getPrimaryColor() : host.Quo_getSecondaryColor();
    return {static_cast<uint8_t>(c & 255), static_cast<uint8_t>((c & 65280) / 256),
            static_cast<uint8_t>((c & 16711680) / 65536)};
}

// Every frame of the range: its colour, its planes blended by blend(plane, colour byte), written back;
// the run ends on frame 0.
template <class Blend>
void flickerRange(HostObject& host, const RunSnapshot& s, Blend blend) {
    RgbPlanes p;  // the host hands back the planes it held when it takes a frame: no frame allocates
    for (int32_t f = s.startIndex; f <= s.endIndex; ++f) {
        const std::array<uint8_t, 3> colour = flickerColour(host, f);
        host.Quo_GotoFrame(f);
        // Each plane blended as soon as it is copied, while its bytes are still in the cache.
        const RgbPlanes& shown = host.viewBuffer();
        p.R = shown.R;
        blend(p.R, colour[0]);
        p.G = shown.G;
        blend(p.G, colour[1]);
        p.B = shown.B;
        blend(p.B, colour[2]);
        host.setBuffer(std::move(p));
    }
    host.Quo_SetProgress(0);
    host.Quo_GotoFrame(0);
}

}  // namespace

int32_t flickerWeight(uint8_t a, int32_t s) { return roundEvenInt(a / 255.0 * s); }

void flickerRow(uint8_t* row, int32_t n, uint8_t k, int32_t w) {
    int32_t x = 0;
#if defined(__SSE2__)
    // k w + (100 - w) v
    const __m128i keep = _mm_set1_epi16(static_cast<short>(100 - w)),
                  colour = _mm_set1_epi16(static_cast<short>(k * w));
    const __m128i zero = _mm_setzero_si128();
    const Hundredths d;
    for (; x + 16 <= n; x += 16) {
        const __m128i v = load(row + x);
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), keep), colour);
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), keep), colour);
        store(row + x, _mm_packus_epi16(d.rounded(lo), d.rounded(hi)));
    }
#endif
    for (; x < n; ++x) row[x] = flickerBlend(k, w, row[x]);
}

void flickerRowWeighted(uint8_t* row, const uint8_t* weights, int32_t n, uint8_t k) {
    int32_t x = 0;
#if defined(__SSE2__)
    // 100 v + w (k - v): the same sum, with w in each lane
    const __m128i colour = _mm_set1_epi16(k), zero = _mm_setzero_si128();
    const Hundredths d;
    auto blend = [&](__m128i v, __m128i w) {
        return d.rounded(_mm_add_epi16(_mm_mullo_epi16(v, d.hundred), _mm_mullo_epi16(_mm_sub_epi16(colour, v), w)));
    };
    for (; x + 16 <= n; x += 16) {
        const __m128i v = load(row + x), w = load(weights + x);
        store(row + x, _mm_packus_epi16(blend(_mm_unpacklo_epi8(v, zero), _mm_unpacklo_epi8(w, zero)),
                                        blend(_mm_unpackhi_epi8(v, zero), _mm_unpackhi_epi8(w, zero))));
    }
#endif
    for (; x < n; ++x) row[x] = flickerBlend(k, weights[x], row[x]);
}

void Flicker(const RunSnapshot& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const int32_t strength = s.value(QStringLiteral("Slider1"));
    flickerRange(host, s, [&](ColorPlane& plane, uint8_t k) {
        for (int32_t y = 0; y < H; ++y) flickerRow(&plane.at(0, y), W, k, strength);
    });
}

void FlickerAlpha(const RunSnapshot& s) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const ColorPlane A = host.Quo_GetABuffer();
    const int32_t strength = s.value(QStringLiteral("Slider1"));
    // The weight of every pixel, once for the run: one alpha plane serves every frame.
    std::array<uint8_t, 256> weightOf;
    for (int a = 0; a < 256; ++a)
        weightOf[static_cast<size_t>(a)] = static_cast<uint8_t>(flickerWeight(static_cast<uint8_t>(a), strength));
    std::vector<uint8_t> weights(A.size());
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = weightOf[A.px[i]];
    flickerRange(host, s, [&](ColorPlane& plane, uint8_t k) {
        for (int32_t y = 0; y < H; ++y) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(plane.stride());
            flickerRowWeighted(plane.data() + at, weights.data() + at, W, k);
        }
    });
}

FrameDescription frmFlicker::description() {
    return strengthDescription(
        QStringLiteral("frmFlicker"), QStringLiteral("Lumvane-Animated Flicker Filter"), 4695, 2895,
        {
            {"Label1", "Generates a flickering effect using the Primary and Secondary Colors", 120, 120, 4455, 435},
            {"Slider1", "", 120, 660, 3015, 375, 5},
            {"Label2", "10% Strength", 3240, 720, 1335, 255},
            {"chkUseAlpha", "Use Alpha?", 120, 1140, 1695, 255, 6},
            {"lblKeyIn", "Frame Start", 1860, 1140, 975, 255},
            {"cboFrameStart", "", 2880, 1140, 735, 330, 1},
            {"lblKeyOut", "Frame End", 1860, 1500, 975, 255},
            {"cboFrameEnd", "", 2880, 1500, 735, 330, 2},
            {"chkUndoSave", "Save Undo", 120, 1920, 1335, 375, 7},
            {"cmd_Run", "Apply", 120, 2400, 1455, 375, 3},
            {"cmdUndo", "Undo", 1680, 2400, 1215, 375, 8},
            {"cmdCancel", "Done", 3000, 2400, 1575, 375, 4},
        });
}

frmFlicker::frmFlicker() : StrengthDialog(description(), {90, Flicker, FlickerAlpha}) {
    placeControls();
    Form_Load();
}

}  // namespace lv
