// The flicker's pass: every colour byte, weight and value rounded as the double formula rounds, whole vectors and
// the tails after them and rows shorter than a vector, each plane with its own colour, long rows of several rows'
// picture, and column W and row H left as they are.
#include "Pic.h"
#include "lumvane/FusedFlicker.h"

using namespace kt;

namespace {

int exact(int k, int w, int v) { return nearest((k * w + (100 - w) * v) / 100.0); }

// The colour bytes of the three planes for a colour k of the red plane.
int green(int k) { return 255 - k; }
int blue(int k) { return (k * 7) & 255; }

// Row 0 holds the values, x < W; column W and row 1 hold 9.
Pic rowOf(const Plane& values) {
    const int W = static_cast<int>(values.size());
    Plane p(bytes(W, 1), 9);
    std::copy(values.begin(), values.end(), p.begin());
    return Pic::of(W, 1, p, p, p);
}

// Every pixel outside x < W, y < H still 9.
void expectOutsideKept(const Pic& p) {
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y <= p.H; ++y) ASSERT_EQ(p.at(c, p.W, y), 9) << c << " " << y;
        for (int x = 0; x <= p.W; ++x) ASSERT_EQ(p.at(c, x, p.H), 9) << c << " " << x;
    }
}

TEST(FlickerPass, EveryWeightRoundsAsTheDoubleFormula) {
    for (int len : {256 + 31, 20}) {  // vectors and a tail; a row shorter than a wide vector
        Plane values(static_cast<size_t>(len));
        for (int x = 0; x < len; ++x) values[static_cast<size_t>(x)] = static_cast<uint8_t>((x * 5 + 3) % 256);
        if (len > 256)
            for (int x = 0; x < 256; ++x) values[static_cast<size_t>(x)] = static_cast<uint8_t>(x);
        for (int k = 0; k < 256; ++k)
            for (int w = 0; w <= 100; ++w) {
                Pic p = rowOf(values);
                LumvaneFlicker(p.r(), p.g(), p.b(), static_cast<uint8_t>(k), static_cast<uint8_t>(green(k)),
                               static_cast<uint8_t>(blue(k)), w, p.W, p.H);
                for (int x = 0; x < len; ++x) {
                    const int v = values[static_cast<size_t>(x)];
                    ASSERT_EQ(p.at(0, x, 0), exact(k, w, v)) << len << " " << k << " " << w << " " << x;
                    ASSERT_EQ(p.at(1, x, 0), exact(green(k), w, v)) << len << " " << k << " " << w << " " << x;
                    ASSERT_EQ(p.at(2, x, 0), exact(blue(k), w, v)) << len << " " << k << " " << w << " " << x;
                }
                expectOutsideKept(p);
            }
    }
}

TEST(FlickerPass, EachPixelsOwnWeightRoundsAsTheDoubleFormula) {
    // every (weight, value) pair, then a tail
    Plane values, weights;
    for (int w = 0; w <= 100; ++w)
        for (int v = 0; v < 256; ++v) {
            values.push_back(static_cast<uint8_t>(v));
            weights.push_back(static_cast<uint8_t>(w));
        }
    for (int extra = 0; extra < 31; ++extra) {
        values.push_back(static_cast<uint8_t>(250 - extra));
        weights.push_back(static_cast<uint8_t>(49 + extra));
    }
    const int W = static_cast<int>(values.size());
    Plane Wt(bytes(W, 1), 100);  // weights of the pixels the pass leaves alone: any
    std::copy(weights.begin(), weights.end(), Wt.begin());
    for (int k = 0; k < 256; ++k) {
        Pic p = rowOf(values);
        LumvaneFlickerWeighted(p.r(), p.g(), p.b(), Wt.data(), static_cast<uint8_t>(k), static_cast<uint8_t>(green(k)),
                               static_cast<uint8_t>(blue(k)), p.W, p.H);
        for (int x = 0; x < W; ++x) {
            const int v = values[static_cast<size_t>(x)], w = weights[static_cast<size_t>(x)];
            ASSERT_EQ(p.at(0, x, 0), exact(k, w, v)) << k << " " << x;
            ASSERT_EQ(p.at(1, x, 0), exact(green(k), w, v)) << k << " " << x;
            ASSERT_EQ(p.at(2, x, 0), exact(blue(k), w, v)) << k << " " << x;
        }
        expectOutsideKept(p);
    }
}

// Rows longer than the pass takes at once (it goes through them in parts), each byte blended once with its own
// row's and column's weight; column W and row H, here every row's next byte, untouched.
TEST(FlickerPass, LongRowsOfSeveralRowsBlendEachByteOnce) {
    for (int W : {2049, 4100, 6143}) {
        const int H = 3;
        const size_t stride = static_cast<size_t>(W) + 1;
        Plane values = hashed(W, H, static_cast<uint32_t>(W));
        for (size_t y = 0; y <= static_cast<size_t>(H); ++y) values[y * stride + static_cast<size_t>(W)] = 9;
        std::fill_n(values.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(H) * stride), stride, 9);
        const Plane Wt = make(W, H, [](int x, int y) { return (x * 7 + y * 13) % 101; });
        Pic plain = Pic::of(W, H, values, values, values), weighted = plain;
        LumvaneFlicker(plain.r(), plain.g(), plain.b(), 200, static_cast<uint8_t>(green(200)),
                       static_cast<uint8_t>(blue(200)), 37, W, H);
        LumvaneFlickerWeighted(weighted.r(), weighted.g(), weighted.b(), Wt.data(), 200,
                               static_cast<uint8_t>(green(200)), static_cast<uint8_t>(blue(200)), W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const size_t i = static_cast<size_t>(y) * stride + static_cast<size_t>(x);
                const int v = values[i], w = Wt[i];
                for (int c = 0; c < 3; ++c) {
                    const int k = c == 0 ? 200 : c == 1 ? green(200) : blue(200);
                    ASSERT_EQ(plain.at(c, x, y), exact(k, 37, v)) << W << " " << c << " " << x << " " << y;
                    ASSERT_EQ(weighted.at(c, x, y), exact(k, w, v)) << W << " " << c << " " << x << " " << y;
                }
            }
        expectOutsideKept(plain);
        expectOutsideKept(weighted);
    }
}

TEST(FlickerPass, HalvesGoToTheEvenNeighbour) {
    const struct {
        int k, w, v, out;
    } cases[] = {{255, 10, 0, 26}, {0, 10, 255, 230}, {0, 10, 5, 4}, {255, 90, 0, 230}};
    for (const auto& c : cases) {
        Pic p(1, 1, c.v, c.v, c.v);
        const Plane Wt(bytes(1, 1), static_cast<uint8_t>(c.w));
        LumvaneFlicker(p.r(), p.g(), p.b(), static_cast<uint8_t>(c.k), 0, 0, c.w, 1, 1);
        EXPECT_EQ(p.at(0, 0, 0), c.out) << c.k << " " << c.v;
        Pic q(1, 1, c.v, c.v, c.v);
        LumvaneFlickerWeighted(q.r(), q.g(), q.b(), Wt.data(), static_cast<uint8_t>(c.k), 0, 0, 1, 1);
        EXPECT_EQ(q.at(0, 0, 0), c.out) << c.k << " " << c.v << " weighted";
    }
}

}  // namespace
