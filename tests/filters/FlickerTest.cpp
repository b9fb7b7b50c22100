// The flicker: its blend rounded as the double formula rounds, its weights through the alpha plane, the colour
// of each frame, the column and row it leaves, and where a run ends.
#include "filters/Flicker.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <cmath>
#include <vector>
#include <gtest/gtest.h>

using namespace lv;

TEST(FlickerBlend, TheIntegerFormRoundsAsTheDoubleFormula) {
    for (int w = 0; w <= 100; ++w)
        for (int k = 0; k < 256; ++k)
            for (int v = 0; v < 256; ++v) {
                const double exact = std::nearbyint((k * w + (100 - w) * v) / 100.0);
                ASSERT_EQ(flickerBlend(static_cast<uint8_t>(k), w, static_cast<uint8_t>(v)), exact)
                    << k << " " << w << " " << v;
            }
}

TEST(FlickerBlend, HalvesGoToTheEvenNeighbour) {
    const struct {
        int k, s, v, out;
    } cases[] = {{255, 10, 0, 26}, {0, 10, 255, 230}, {0, 10, 5, 4}, {255, 90, 0, 230}};
    for (const auto& c : cases)
        EXPECT_EQ(flickerBlend(static_cast<uint8_t>(c.k), c.s, static_cast<uint8_t>(c.v)), c.out) << c.k << " " << c.v;
}

// Every instruction set the machine has, whole vectors and the tails after them (the row's last vector worked
// out before the row is written, so that in place it still reads the bytes as they were; rows shorter than a
// vector byte by byte), apart and in place: every colour byte, weight and value as flickerBlend.
TEST(FlickerBlend, RowsBlendByteForByteOnEverySet) {
    ASSERT_EQ(flickerRowSets().size(), __builtin_cpu_supports("avx2") ? 2u : 1u);
    std::vector<uint8_t> values, weights;
    for (int w = 0; w <= 100; ++w)
        for (int v = 0; v < 256; ++v) {
            values.push_back(static_cast<uint8_t>(v));
            weights.push_back(static_cast<uint8_t>(w));
        }
    for (int extra = 0; extra < 31; ++extra) {  // a tail after the last whole vector
        values.push_back(static_cast<uint8_t>(250 - extra));
        weights.push_back(static_cast<uint8_t>(49 + extra));
    }
    const int32_t n = static_cast<int32_t>(values.size()), m = 256 + 31;
    for (size_t set = 0; set < flickerRowSets().size(); ++set) {
        const FlickerRows& rows = *flickerRowSets()[set];
        for (int k = 0; k < 256; ++k) {
            const auto colour = static_cast<uint8_t>(k);
            std::vector<uint8_t> out(values.size()), row = values;
            rows.weighted(out.data(), values.data(), weights.data(), n, colour);
            rows.weighted(row.data(), row.data(), weights.data(), n, colour);
            for (size_t i = 0; i < values.size(); ++i) {
                const uint8_t expected = flickerBlend(colour, weights[i], values[i]);
                ASSERT_EQ(out[i], expected) << set << " " << k << " " << i;
                ASSERT_EQ(row[i], expected) << set << " " << k << " " << i << " in place";
            }
            for (int w = 0; w <= 100; ++w)
                for (int32_t len : {m, 20}) {  // and a row shorter than a wide vector
                    std::vector<uint8_t> tinted(len + 1, 7);  // the byte after the row stays
                    rows.row(tinted.data(), values.data() + 100, len, colour, w);
                    std::vector<uint8_t> inPlace(values.begin() + 100, values.begin() + 101 + len);
                    rows.row(inPlace.data(), inPlace.data(), len, colour, w);
                    for (int32_t i = 0; i < len; ++i) {
                        const uint8_t expected = flickerBlend(colour, w, values[100 + i]);
                        ASSERT_EQ(tinted[i], expected) << set << " " << k << " " << w;
                        ASSERT_EQ(inPlace[i], expected) << set << " " << k << " " << w << " in place";
                    }
                    ASSERT_EQ(tinted[len], 7);
                    ASSERT_EQ(inPlace[len], values[100 + len]);
                }
        }
    }
}

TEST(FlickerBlend, AlphaScalesTheStrength) {
    EXPECT_EQ(flickerWeight(255, 90), 90);
    EXPECT_EQ(flickerWeight(128, 90), 45);
    EXPECT_EQ(flickerWeight(1, 90), 0);
    EXPECT_EQ(flickerWeight(0, 90), 0);
}

class FlickerTest : public lvtest::TransitionTest {
protected:
    FlickerTest() : TransitionTest(3, 1, {0, 0, 0}) {}

    // Six black frames; primary (255, 128, 0), secondary (0, 0, 255).
    void blackFrames() {
        host->model().newBuffer(W, H);
        host->model().load(lvtest::solid(W, H, 0, 0, 0), std::vector<RgbPlanes>(6, lvtest::solid(W, H, 0, 0, 0)));
        host->setPrimaryColor(0x0080FF);
        host->setSecondaryColor(0xFF0000);
        host->model().gotoFrame(5);
    }
    static RunSnapshot strength(int32_t first, int32_t last, int s) {
        RunSnapshot r = RunSnapshot::forRange(first, last);
        r.values["Slider1"] = s;
        return r;
    }
    // A black frame whose pixels inside x < W, y < H hold the colour.
    RgbPlanes inside(int r, int g, int b) const {
        RgbPlanes p = lvtest::solid(W, H, 0, 0, 0);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                p.R.at(x, y) = static_cast<uint8_t>(r);
                p.G.at(x, y) = static_cast<uint8_t>(g);
                p.B.at(x, y) = static_cast<uint8_t>(b);
            }
        return p;
    }
};

// Pairs of frames counted from frame 0 take the primary and the secondary colour in turn; column W and row H
// keep their values; the run ends on frame 0.
TEST_F(FlickerTest, ColoursByTheFramesOwnNumber) {
    blackFrames();
    Flicker(strength(1, 4, 90));
    const RgbPlanes black = lvtest::solid(W, H, 0, 0, 0);
    const RgbPlanes primary = inside(230, 115, 0), secondary = inside(0, 0, 230);  // 229.5 and 115.2 rounded
    const RgbPlanes expected[] = {black, primary, secondary, secondary, primary, black};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(frame(f), expected[f]) << f;
    EXPECT_EQ(host->model().currentFrame(), 0);
}

TEST_F(FlickerTest, ThroughTheAlphaPlane) {
    blackFrames();
    host->model().setAlpha(lvtest::plane(W, H, {255, 128, 1, 0, 255, 255, 255, 255}));
    FlickerAlpha(strength(0, 2, 90));
    // Weights 90, 45 and 0 toward red 255 in the first row; the last column and the row below left alone.
    const ColorPlane red = lvtest::plane(W, H, {230, 115, 0, 0, 0, 0, 0, 0});
    for (int f = 0; f < 2; ++f) EXPECT_EQ(frame(f).R, red) << f;
    EXPECT_EQ(frame(2).B, lvtest::plane(W, H, {230, 115, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(frame(3), lvtest::solid(W, H, 0, 0, 0));
    EXPECT_EQ(host->model().currentFrame(), 0);
}

// Frames of their own values (frame i all 10 i): each comes out of its own bytes, the column and row outside
// included, whether the blend goes by the strength or through a full alpha plane (weight = strength).
TEST_F(FlickerTest, EachFrameFromItsOwnBytes) {
    using Run = void (*)(const RunSnapshot&);
    for (Run run : {Run{Flicker}, Run{FlickerAlpha}}) {
        host->model().newBuffer(W, H);
        std::vector<RgbPlanes> frames;
        for (int f = 0; f < 6; ++f) frames.push_back(lvtest::solid(W, H, 10 * f, 10 * f, 10 * f));
        host->model().load(lvtest::solid(W, H, 0, 0, 0), frames);
        host->model().setAlpha(lvtest::solid(W, H, 255, 255, 255).R);
        host->setPrimaryColor(0x0080FF);
        host->setSecondaryColor(0xFF0000);
        run(strength(0, 5, 50));
        for (int f = 0; f < 6; ++f) {
            const int v = 10 * f;
            const bool primary = f % 4 < 2;
            auto tint = [&](int k) { return flickerBlend(static_cast<uint8_t>(k), 50, static_cast<uint8_t>(v)); };
            RgbPlanes expected = primary ? inside(tint(255), tint(128), tint(0)) : inside(tint(0), tint(0), tint(255));
            for (int c = 0; c < 3; ++c) {
                for (int32_t y = 0; y <= H; ++y) expected[c].at(W, y) = static_cast<uint8_t>(v);
                for (int32_t x = 0; x <= W; ++x) expected[c].at(x, H) = static_cast<uint8_t>(v);
            }
            EXPECT_EQ(frame(f), expected) << f;
        }
    }
}
