// lumvane-gallery FOLDER
// Applies every procedure of the kernel library to a generated test picture (and, where a procedure takes a
// second picture or a mask, a second generated picture and a radial mask) and writes one PNG per procedure
// into FOLDER, named after the procedure (variants get a suffix), plus the inputs. A developer tool for
// looking at the filters; not part of the program.
#include <QDir>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lumvane/Lumvane.h"

namespace {

using Plane = std::vector<uint8_t>;

// An RGB picture held as three separate byte planes of equal size, laid out row by row; the
// library functions receive the planes through r(), g() and b().
struct Pic {
    int32_t W, H;  // highest indices
    Plane R, G, B;
    // All three planes start at zero. The planes are sized through size(), which only reads W and
    // H, and those two are declared, and so initialised, before the planes.
    Pic(int32_t w, int32_t h) : W(w), H(h), R(size(), 0), G(size(), 0), B(size(), 0) {}
    // With W = 320 and H = 240 each plane holds 321 x 241 = 77361 bytes; the casts to size_t keep
    // the product from being computed in int32_t.
    size_t size() const { return static_cast<size_t>(W + 1) * static_cast<size_t>(H + 1); }
    // The row stride is W + 1, so for W = 320 the point (2, 1) is at 1 x 321 + 2 = 323. Nothing
    // checks bounds: x must lie in 0..W and y in 0..H.
    size_t at(int x, int y) const { return static_cast<size_t>(y) * (W + 1) + x; }
    uint8_t* r() { return R.data(); }
    uint8_t* g() { return G.data(); }
    uint8_t* b() { return B.data(); }
};

uint8_t clip(double v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : std::lround(v))); }

// A colourful test picture: hue bars over a grey ramp, a red disc, a green square, a blue triangle, fine lines.
Pic pictureA(int32_t W, int32_t H) {
    // Each pixel first gets a base colour. The shapes are then tested in order, and each one that
    // covers the pixel overwrites it, so the lines lie over the triangle, which lies over the
    // rectangle and the disc.
    Pic p(W, H);
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            const size_t i = p.at(x, y);
            double r, g, b;
            // With H = 240 the bars take rows 0..47.
            if (y < H / 5) {  // hue bars
                // h runs over [0, 6) because x is at most W and the divisor is W + 1, so k is 0..5
                // and each sixth of the width uses one row of v. For x = 160, h = 960/321 = 2.99,
                // k = 2 and f = 0.99, which gives (0, 255, 253).
                const double h = 6.0 * x / (W + 1);
                const int k = static_cast<int>(h);
                const double f = h - k;
                const double v[6][3] = {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}};
                r = 255 * v[k % 6][0], g = 255 * v[k % 6][1], b = 255 * v[k % 6][2];
            } else {  // grey ramp with a warm tint
                // Here the divisor is W, so the last column reaches t = 255 and the tinted ramp
                // ends at (250, 232, 189).
                const double t = 255.0 * x / W;
                r = t * 0.9 + 20, g = t * 0.85 + 15, b = t * 0.7 + 10;
            }
            const double dx = x - W * 0.3, dy = y - H * 0.55;
            // For the default size this is a disc of radius 0.2H = 48 centred at (96, 132).
            if (dx * dx + dy * dy < (H * 0.2) * (H * 0.2)) r = 220, g = 40, b = 40;
            // For the default size this is the rectangle 160 < x < 224, 84 < y < 156.
            if (x > W * 0.5 && x < W * 0.7 && y > H * 0.35 && y < H * 0.65) r = 40, g = 180, b = 60;
            // ty runs from 0 to 1 between y = 0.45H and y = 0.9H (108 to 216). tx is the offset
            // from x = 0.75W = 240 in units of 0.2W = 64, so the half-width grows from 0 at the
            // apex to 32 pixels at the base.
            const double tx = (x - W * 0.75) / (W * 0.2), ty = (y - H * 0.45) / (H * 0.45);
            if (ty > 0 && ty < 1 && std::fabs(tx) < ty * 0.5) r = 40, g = 70, b = 210;
            // Below 0.85H (row 204), two of every twelve diagonals, those where (x + y) % 12 is 0
            // or 1, are drawn dark.
            if (y > H * 0.85 && ((x + y) % 12) < 2) r = g = b = 20;
            p.R[i] = clip(r), p.G[i] = clip(g), p.B[i] = clip(b);
        }
    return p;
}

// The second picture: concentric rings in cool colours.
Pic pictureB(int32_t W, int32_t H) {
    Pic p(W, H);
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            // d is the distance from the centre, and sin(d / 6) repeats every 2π x 6 ≈ 37.7
            // pixels, so the rings are that far apart; s stays within 0..1.
            const double d = std::hypot(x - W / 2.0, y - H / 2.0);
            const double s = 0.5 + 0.5 * std::sin(d / 6.0);
            const size_t i = p.at(x, y);
            // The channel ranges 40..100, 90..210 and 160..250 all lie inside 0..255, so clip only
            // rounds here.
            p.R[i] = clip(40 + 60 * s), p.G[i] = clip(90 + 120 * s), p.B[i] = clip(160 + 90 * s);
        }
    return p;
}

// A radial mask: 255 in the middle falling to 0 at the edges.
Plane radialMask(int32_t W, int32_t H) {
    // The mask uses the same layout as a Pic plane, so the same offsets index it and it can be
    // copied straight into a Pic at 345.
    Plane m(static_cast<size_t>(W + 1) * (H + 1));
    for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) {
            // d is the distance from the centre with each axis scaled by its half-size: 0 in the
            // middle, 1 at the middle of each edge, √2 at the corners.
            const double d = std::hypot((x - W / 2.0) / (W / 2.0), (y - H / 2.0) / (H / 2.0));
            // The value is 255 x 1.2 x (1 - d): any d up to 1/6 clips to 255, d = 0.5 gives 153,
            // and from d = 1 outwards, corners included, the value is 0.
            m[static_cast<size_t>(y) * (W + 1) + x] = clip(255 * (1.2 - d * 1.2));
        }
    return m;
}

// Writes p as a W x H RGB PNG into folder and reports any failed save on stderr; the returned flag
// feeds the counts in main.
bool save(const QString& folder, const std::string& name, const Pic& p) {
    // columns 0..W-1 and rows 0..H-1 are the picture (column W and row H lie outside it)
    const int w = std::max(1, static_cast<int>(p.W)), h = std::max(1, static_cast<int>(p.H));
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        // Rows are reached through scanLine because a QImage row may be padded beyond 3w bytes;
        // within a row, Format_RGB888 stores the bytes in R, G, B order.
        uchar* line = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const size_t i = p.at(x, y);
            line[3 * x] = p.R[i], line[3 * x + 1] = p.G[i], line[3 * x + 2] = p.B[i];
        }
    }
    // No format is passed to save, so the ".png" suffix is what makes QImage write PNG.
    const QString file = QDir(folder).filePath(QString::fromStdString(name) + ".png");
    if (!img.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 on wrong usage, with 1 when the folder can't be made or any picture fails to save,
// and with 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumvane-gallery FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // These are highest indices, so the pictures hold 321 x 241 samples and the PNGs come out at
    // 320 x 240.
    const int32_t W = 320, H = 240;
    const Pic a = pictureA(W, H), b = pictureB(W, H);
    const Plane mask = radialMask(W, H);
    // M points into mask, which lives until main returns, so every lambda can read through it.
    const uint8_t* M = mask.data();
    int written = 0, failed = 0;
    // The conditional chooses which counter to increment, so each save counts exactly once, either
    // as written or as failed.
    auto out = [&](const std::string& name, const Pic& p) { (save(folder, name, p) ? written : failed)++; };
    // One entry: a name and what to do to a copy of picture A (b and the mask are there to read).
    std::vector<std::pair<std::string, std::function<void(Pic&, Pic&)>>> entries = {
        {"AddBuffers", [&](Pic& p, Pic& q) { AddBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H); }},
        {"DarkenBuffers", [&](Pic& p, Pic& q) { DarkenBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H); }},
        {"DiffBuffers", [&](Pic& p, Pic& q) { DiffBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H); }},
        {"FiftyMixBuffers", [&](Pic& p, Pic& q) { FiftyMixBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H); }},
        {"LightenBuffers", [&](Pic& p, Pic& q) { LightenBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H); }},
        {"MultiplyBuffers", [&](Pic& p, Pic& q) { MultiplyBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H); }},
        {"AlphaMix", [&](Pic& p, Pic& q) { AlphaMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), M, W, H); }},
        {"AlphaMixThresh", [&](Pic& p, Pic& q) { AlphaMixThresh(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), M, 128, W, H); }},
        {"BoxMix", [&](Pic& p, Pic& q) { BoxMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 80, 60, 239, 179); }},
        {"MixBuffers_50", [&](Pic& p, Pic& q) { MixBuffers(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), 50, W, H); }},
        {"MixBufferColor_50_orange", [&](Pic& p, Pic&) { MixBufferColor(p.r(), p.g(), p.b(), 255, 140, 0, 50, W, H); }},
        {"MixBufferNegative_50", [&](Pic& p, Pic&) { MixBufferNegative(p.r(), p.g(), p.b(), 50, W, H); }},
        {"MixBufferNegative_100", [&](Pic& p, Pic&) { MixBufferNegative(p.r(), p.g(), p.b(), 100, W, H); }},
        {"MixBufferChannels_1_red", [&](Pic& p, Pic&) { MixBufferChannels(p.r(), p.g(), p.b(), 0, 1, W, H); }},
        {"MixBufferChannels_2_green", [&](Pic& p, Pic&) { MixBufferChannels(p.r(), p.g(), p.b(), 0, 2, W, H); }},
        {"MixBufferChannels_3_blue", [&](Pic& p, Pic&) { MixBufferChannels(p.r(), p.g(), p.b(), 0, 3, W, H); }},
        {"MixBufferChannels_4_red_green", [&](Pic& p, Pic&) { MixBufferChannels(p.r(), p.g(), p.b(), 0, 4, W, H); }},
        {"MixBufferChannels_5_red_blue", [&](Pic& p, Pic&) { MixBufferChannels(p.r(), p.g(), p.b(), 0, 5, W, H); }},
        {"MixBufferChannels_6_green_blue", [&](Pic& p, Pic&) { MixBufferChannels(p.r(), p.g(), p.b(), 0, 6, W, H); }},
        {"IncreaseBrightness_50", [&](Pic& p, Pic&) { IncreaseBrightness(p.r(), p.g(), p.b(), 50, W, H); }},
        {"IncreaseDarkness_50", [&](Pic& p, Pic&) { IncreaseDarkness(p.r(), p.g(), p.b(), 50, W, H); }},
        {"FillBufferColor", [&](Pic& p, Pic&) { FillBufferColor(p.r(), p.g(), p.b(), 30, 144, 255, W, H); }},
        {"GreyScale", [&](Pic& p, Pic&) { GreyScale(p.r(), p.g(), p.b(), W, H); }},
        {"Negative", [&](Pic& p, Pic&) { Negative(p.r(), p.g(), p.b(), W, H); }},
        {"Threshold_grey_128", [&](Pic& p, Pic&) {
             // Threshold is given only the red plane; copying that plane into G and B makes the
             // saved picture show just that result, in grey.
             GreyScale(p.r(), p.g(), p.b(), W, H);
             Threshold(p.r(), 128, W, H);
             p.G = p.R, p.B = p.R;
         }},
        {"WhiteNoise_30", [&](Pic& p, Pic&) { WhiteNoise(p.r(), p.g(), p.b(), 30, W, H); }},
        {"WhiteNoise_100", [&](Pic& p, Pic&) { WhiteNoise(p.r(), p.g(), p.b(), 100, W, H); }},
        {"WhiteNoiseAlpha_60", [&](Pic& p, Pic&) { WhiteNoiseAlpha(p.r(), p.g(), p.b(), M, 60, W, H); }},
        {"BoxBlur_x5", [&](Pic& p, Pic&) { for (int i = 0; i < 5; ++i) BoxBlur(p.r(), p.g(), p.b(), p.r(), p.g(), p.b(), W, H); }},
        {"TriBlur_x5", [&](Pic& p, Pic&) { for (int i = 0; i < 5; ++i) TriBlur(p.r(), p.g(), p.b(), W, H); }},
        {"ChalkFilter_50", [&](Pic& p, Pic&) { ChalkFilter(p.r(), p.g(), p.b(), W, H, 50); }},
        {"GreyOut_red_100", [&](Pic& p, Pic&) { GreyOut(p.r(), p.g(), p.b(), 100, 1, 40, W, H); }},
        {"GreyThreshold_128", [&](Pic& p, Pic&) {
             // ref is taken before the call, so the second set of planes holds the picture as it
             // was while p is being written.
             Pic ref = p;
             GreyThreshold(p.r(), p.g(), p.b(), ref.r(), ref.g(), ref.b(), 128, W, H);
         }},
        {"NightVision", [&](Pic& p, Pic&) { NightVision(p.r(), p.g(), p.b(), W, H); }},
        {"Posterize_4", [&](Pic& p, Pic&) { Posterize(p.r(), p.g(), p.b(), 4, W, H); }},
        {"SketchHard", [&](Pic& p, Pic&) {  // as the sketch filter: grey, reference copy, negative, blur, lines
             GreyScale(p.r(), p.g(), p.b(), W, H);
             // k keeps the grey picture from before Negative and the blurs, and SketchHard
             // receives it as its second set of planes.
             Pic k = p;
             Negative(p.r(), p.g(), p.b(), W, H);
             for (int i = 0; i < 3; ++i) TriBlur(p.r(), p.g(), p.b(), W, H);
             SketchHard(p.r(), p.g(), p.b(), k.r(), k.g(), k.b(), W, H, 200);
         }},
        {"ToonFilter", [&](Pic& p, Pic&) {  // as the toonify filter: blurred copy, then the toon step
             // u keeps the picture from before blurring, so ToonFilter gets both the blurred p and
             // the unblurred u.
             Pic u = p;
             for (int i = 0; i < 3; ++i) TriBlur(p.r(), p.g(), p.b(), W, H);
             ToonFilter(p.r(), p.g(), p.b(), u.r(), u.g(), u.b(), W, H);
         }},
        {"ToonFilter2", [&](Pic& p, Pic&) {
             // As for ToonFilter, u keeps the unblurred picture.
             Pic u = p;
             for (int i = 0; i < 3; ++i) TriBlur(p.r(), p.g(), p.b(), W, H);
             ToonFilter2(p.r(), p.g(), p.b(), u.r(), u.g(), u.b(), W, H);
         }},
        {"ASlideOverlay_right_100", [&](Pic& p, Pic& q) {
             // A zeroed, full-size plane, passed to ASlideOverlay alongside the mask M.
             Plane m(p.size(), 0);
             ASlideOverlay(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), m.data(), M, W, H, 100, 2);
         }},
        {"BlindMix_h_100", [&](Pic& p, Pic& q) { BlindMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 100, 1); }},
        {"BlindMix_v_100", [&](Pic& p, Pic& q) { BlindMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 100, 2); }},
        {"DoorMix_h_160", [&](Pic& p, Pic& q) { DoorMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 160, 1); }},
        {"DoorMix_v_120", [&](Pic& p, Pic& q) { DoorMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 120, 2); }},
        {"PushOverlay_1_100", [&](Pic& p, Pic& q) { PushOverlay(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 100, 1); }},
        {"PushOverlay_3_80", [&](Pic& p, Pic& q) { PushOverlay(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 80, 3); }},
        {"SlideOverlay_3_80", [&](Pic& p, Pic& q) { SlideOverlay(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 80, 3); }},
        {"StripeMix_h_160", [&](Pic& p, Pic& q) { StripeMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 20, 160, 1); }},
        {"StripeMix_v_120", [&](Pic& p, Pic& q) { StripeMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 20, 120, 2); }},
        {"PushStripeMix_h_160", [&](Pic& p, Pic& q) { PushStripeMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 20, 160, 1); }},
        {"SlideStripeMix_v_120", [&](Pic& p, Pic& q) { SlideStripeMix(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 20, 120, 2); }},
        {"SqueezeOverlay_1_100", [&](Pic& p, Pic& q) {
             // a0 is a read-only copy of the picture as it was, passed alongside p, which is
             // written.
             const Pic a0 = p;
             SqueezeOverlay(p.r(), p.g(), p.b(), a0.R.data(), a0.G.data(), a0.B.data(), q.r(), q.g(), q.b(), W, H, 100, H, 0, 0, 1);
         }},
        {"StretchOverlay_5_80", [&](Pic& p, Pic& q) { StretchOverlay(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, W - 80, H, 80, 0, 5); }},
        {"StretchOverlay_1_100", [&](Pic& p, Pic& q) { StretchOverlay(p.r(), p.g(), p.b(), q.r(), q.g(), q.b(), W, H, 100, H, 0, 0, 1); }},
    };
    out("input_a", a);
    out("input_b", b);
    Pic m(W, H);
    // The mask goes into all three channels, so input_mask saves as a grey picture.
    m.R = mask, m.G = mask, m.B = mask;
    out("input_mask", m);
    for (auto& [name, fn] : entries) {
        // Every entry gets fresh copies of both inputs, so no entry sees what an earlier one wrote
        // and a and b stay as they were saved.
        Pic p = a, q = b;
        fn(p, q);
        out(name, p);
    }
    // ResizeBuffer: reduced to 160 x 120, and a 80 x 60 corner enlarged to the whole size
    Pic small(160, 120);
    // small has highest indices 160 and 120, matching the sizes passed for it, while a is passed
    // with W and H.
    ResizeBuffer(small.r(), small.g(), small.b(), a.R.data(), a.G.data(), a.B.data(), 160, 120, W, H);
    out("ResizeBuffer_down_160x120", small);
    Pic corner(80, 60);
    // Copies the 81 x 61 samples from (40, 100) to (120, 160) of picture A; both corners lie
    // inside its 0..320 by 0..240 range.
    for (int y = 0; y <= 60; ++y)
        for (int x = 0; x <= 80; ++x) {
            corner.R[corner.at(x, y)] = a.R[a.at(x + 40, y + 100)];
            corner.G[corner.at(x, y)] = a.G[a.at(x + 40, y + 100)];
            corner.B[corner.at(x, y)] = a.B[a.at(x + 40, y + 100)];
        }
    Pic big(W, H);
    // As at 354, the destination size comes first: big at W x H, then corner at 80 x 60.
    ResizeBuffer(big.r(), big.g(), big.b(), corner.r(), corner.g(), corner.b(), W, H, 80, 60);
    out("ResizeBuffer_up_from_80x60", big);
    // failed counts the saves that returned false; each one was already reported on stderr.
    std::printf("%d pictures written to %s%s\n", written, argv[1], failed ? " (some failed)" : "");
    return failed ? 1 : 0;
}
