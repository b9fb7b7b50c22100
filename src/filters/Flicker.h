#pragma once
// The flicker: every frame of the range tinted toward the host's primary colour (frames whose number leaves
// 0 or 1 divided by 4) or its secondary colour (2 or 3) by the strength s in percent; with "Use Alpha?" the
// strength at each pixel scaled by the alpha plane. The system's own loops, over x < W and y < H: column W
// and row H keep their values. Both end on frame 0.
#include "filters/StrengthDialog.h"

#include <cstdint>

namespace lv {

// (k w + (100 - w) v) / 100 rounded, a half to the even neighbour; exact in integers (the numerator is at
// most 25500).
inline uint8_t flickerBlend(uint8_t k, int32_t w, uint8_t v) {
    const int32_t n = k * w + (100 - w) * v;
    const int32_t q = n / 100, r = n - q * 100;
    return static_cast<uint8_t>(q + (r > 50 || (r == 50 && (q & 1))));
}

// The alpha procedure's weight at an alpha value a: a / 255 * s, rounded.
int32_t flickerWeight(uint8_t a, int32_t s);

// flickerBlend over the n bytes of a row: at one weight w, or at each byte's own weight (0..100). Sixteen
// bytes at a time where the processor has SSE2 (every x86-64), byte for byte the same.
void flickerRow(uint8_t* row, int32_t n, uint8_t k, int32_t w);
void flickerRowWeighted(uint8_t* row, const uint8_t* weights, int32_t n, uint8_t k);

void Flicker(const RunSnapshot& settings);       // the range, Slider1
void FlickerAlpha(const RunSnapshot& settings);  // the same, the host's alpha plane read once

class frmFlicker : public StrengthDialog {
    Q_OBJECT
public:
    frmFlicker();

    static FrameDescription description();
};

}  // namespace lv
