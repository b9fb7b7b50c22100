#include "transitions/shapes/ShapeMasks.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lv {

namespace {

int32_t nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// a / b, or 0 where b is 0.
double ratio(double a, double b) { return b == 0 ? 0.0 : a / b; }

int32_t centre(int32_t size) { return nearest(size / 2.0); }

}  // namespace

ColorPlane Build_Diamond_Mask(int32_t W, int32_t H) {
    ColorPlane M(W, H);
    const int32_t cx = centre(W), cy = centre(H);
    // A quarter and one step past the middle, each value written to its four mirrored cells, the last write
    // of the loop order winning. The step past the middle would leave a plane one pixel wide or high.
    const int32_t K = std::min(nearest(W / 2.0 + 1), W), J = std::min(nearest(H / 2.0 + 1), H);
    for (int32_t j = 0; j <= J; ++j) {
        const double down = ratio(std::abs(cy - j), cy) * 127;
        for (int32_t k = 0; k <= K; ++k) {
            // The horizontal part is rounded before the sum, the vertical one is not: on 5 x 5 the cell
            // (1, 0) holds 127 + nearest(63.5) = 191 and the cell (0, 1) nearest(190.5) = 190.
            const int32_t across = nearest(ratio(std::abs(cx - k), cx) * 127);
            const auto v = static_cast<uint8_t>(nearest(down + across));
            M.at(k, j) = v;
            M.at(W - k, H - j) = v;
            M.at(k, H - j) = v;
            M.at(W - k, j) = v;
        }
    }
    return M;
}

ColorPlane Build_Iris_Mask(int32_t W, int32_t H) {
    ColorPlane M(W, H);
    const int32_t cx = centre(W), cy = centre(H);
    // Every cell is nearest(sqrt(down x across) x 255), down the row's share of the half height and across the
    // column's of the half width. The columns' shares are found once, and the row as far below the centre row as
    // another lies above it is that row again.
    std::vector<double> across(static_cast<size_t>(W) + 1);
    for (int32_t x = 0; x <= W; ++x) across[static_cast<size_t>(x)] = ratio(std::abs(x - cx), cx);
    for (int32_t y = 0; y <= H; ++y) {
        uint8_t* const row = &M.at(0, y);
        if (const int32_t twin = 2 * cy - y; twin >= 0 && twin < y) {
            std::copy_n(&M.at(0, twin), W + 1, row);
            continue;
        }
        const double down = ratio(std::abs(y - cy), cy);
        // Four cells at a time: the same products and square roots, rounded to the nearest integer, ties to even,
        // as nearbyint rounds (both in the processor's rounding mode), and held at 255 by the narrowing.
        // Where W or H is 4n + 1 the centre lies before the middle and the far column or row rounds above 255
        // (312 at (5, 0) on 6 x 5): it holds 255, which no level passes.
        const __m128d d = _mm_set1_pd(down), full = _mm_set1_pd(255);
        int32_t x = 0;
        for (; x + 4 <= W + 1; x += 4) {
            const double* a = &across[static_cast<size_t>(x)];
            const __m128i lo = _mm_cvtpd_epi32(_mm_mul_pd(_mm_sqrt_pd(_mm_mul_pd(d, _mm_loadu_pd(a))), full));
            const __m128i hi = _mm_cvtpd_epi32(_mm_mul_pd(_mm_sqrt_pd(_mm_mul_pd(d, _mm_loadu_pd(a + 2))), full));
            const __m128i v = _mm_packs_epi32(_mm_unpacklo_epi64(lo, hi), _mm_setzero_si128());
            const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
            std::memcpy(row + x, &bytes, 4);
        }
        for (; x <= W; ++x) {
            const int32_t v = nearest(std::sqrt(down * across[static_cast<size_t>(x)]) * 255);
            row[x] = static_cast<uint8_t>(std::min(v, 255));
        }
    }
    return M;
}

ColorPlane Build_X_Mask(int32_t W, int32_t H) {
    ColorPlane M(W, H);
    const int32_t cx = centre(W), cy = centre(H);
    // The value computed at (k, j) goes to its four mirrored cells, rows outermost; the last write to
    // (x, y) is the one at k = max(x, W - x), j = max(y, H - y), computed here directly.
    for (int32_t y = 0; y <= H; ++y) {
        const int32_t j = std::max(y, H - y);
        const double down = ratio(cy - j, H) * 255;
        for (int32_t x = 0; x <= W; ++x) {
            const int32_t k = std::max(x, W - x);
            const int32_t n = nearest(std::abs(ratio(cx - k, W) * 255 - down) * 2);
            M.at(x, y) = static_cast<uint8_t>(std::min(n, 255));
        }
    }
    return M;
}

ColorPlane Build_Stored_Diamond_Mask(int32_t W, int32_t H, bool inverted) {
    ColorPlane M(W, H);
    const double cx = W / 2.0, cy = H / 2.0;
    for (int32_t y = 0; y <= H; ++y) {
        const double down = ratio(std::abs(y - cy), cy) * 127;
        for (int32_t x = 0; x <= W; ++x) {
            // On 5 x 5 the cell (1, 0) holds nearest(63.5 + 127) = 190, inverted nearest(64.5) = 64.
            const double d = ratio(std::abs(x - cx), cx) * 127 + down;
            M.at(x, y) = static_cast<uint8_t>(nearest(inverted ? 255 - d : d));
        }
    }
    return M;
}

}  // namespace lv
