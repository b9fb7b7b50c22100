// Every way the library can work gives the same bytes: each instruction set the machine has (the widest and AVX2
// against SSE2), one thread, and the rows split into bands over several threads (tiny bands, odd bands, and the
// default for a large picture).
#include "Procedures.h"
#include "lumvane/Fused.h"
#include "lumvane/FusedFlicker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace kt;

namespace {

// The resamplings beyond a copy: enlarging, reducing, mixed and strong ratios, and the overlays' regions.
std::vector<Proc> resamplings() {
    using u8 = uint8_t;
    using C = const uint8_t*;
    std::vector<Proc> v;
    for (auto [fx, fy] : {std::pair{3, 2}, std::pair{1, 5}, std::pair{7, 1}, std::pair{40, 3}}) {
        v.push_back({"ResizeBuffer down", [fx, fy](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                         ResizeBuffer(r, g, b, sr, sg, sb, W / fx, H / fy, W, H);
                     }, true});
        v.push_back({"ResizeBuffer up", [fx, fy](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                         ResizeBuffer(r, g, b, sr, sg, sb, W, H, W / fx, H / fy);
                     }, true});
    }
    // 2:3 enlargements (1280 to 1920), and ratios near one, either way (k < 0: to k samples fewer), where groups
    // of outputs just fit their windows of source bytes or just miss them
    for (auto [kx, ky] : {std::pair{0, 0}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-9, 2}, std::pair{9, 3}}) {
        v.push_back({"ResizeBuffer near", [kx, ky](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                         auto less = [](int n, int k) { return k == 0 ? n * 2 / 3 : std::max(0, n - std::abs(k)); };
                         ResizeBuffer(r, g, b, sr, sg, sb, kx < 0 ? less(W, kx) : W, ky < 0 ? less(H, ky) : H,
                                      kx < 0 ? W : less(W, kx), ky < 0 ? H : less(H, ky));
                     }, true});
    }
    // reductions to num / den of the width, the rows kept (one pass over the three planes' rows at once) or
    // halved (each row on its own): groups of outputs within one window (to 10/13), tap pairs two and three
    // deep (2/5, 2/7, where some groups of four outputs miss their window), two outputs to a window (5/24, 5/32,
    // 5/37), and one past them (1/11); for the widest pass, 16 outputs just within 64 bytes or just past them
    // (4/15, 5/19), and within 128 or some groups past them (2/15)
    for (auto [num, den] : {std::pair{10, 13}, std::pair{2, 5}, std::pair{2, 7}, std::pair{5, 24}, std::pair{5, 32},
                            std::pair{5, 37}, std::pair{1, 11}, std::pair{4, 15}, std::pair{5, 19}, std::pair{2, 15}})
        for (int halve : {0, 1})
            v.push_back({"ResizeBuffer by ratio",
                         [num, den, halve](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                             ResizeBuffer(r, g, b, sr, sg, sb, (W + 1) * num / den, halve ? H / 2 : H, W, H);
                         }, true});
    v.push_back({"ResizeBuffer across", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                     ResizeBuffer(r, g, b, sr, sg, sb, W / 3, H, (W + 1) / 2, H / 2);
                 }, true});
    for (int mode = 1; mode <= 6; ++mode)
        v.push_back({"StretchOverlay", [mode](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                         StretchOverlay(r, g, b, sr, sg, sb, W, H, W * 2 / 3, H * 2 / 3, W / 5, H / 5, mode);
                     }, true});
    // across the columns, splits where one part shrinks 9 to 25 times and the other hardly: the pass over two picture
    // rows at once, with outputs that take two or four lanes each
    for (int den : {9, 13, 17, 25})
        for (bool far : {false, true})
            v.push_back({"SqueezeOverlay strong",
                         [den, far](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
                             const int split = far ? W - W / den : W / den;
                             SqueezeOverlay(r, g, b, sr, sg, sb, m, m, m, W, H, split, H, 0, 0, 1);
                         }, true});
    v.push_back({"StretchOverlay strong", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) {
                     StretchOverlay(r, g, b, sr, sg, sb, W, H, W / 13, H, 0, 0, 1);
                 }, true});
    v.push_back({"SqueezeOverlay rows", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
                     SqueezeOverlay(r, g, b, sr, sg, sb, m, m, m, W, H, W, H / 3, 0, 0, 2);
                 }, true});
    return v;
}

// The library's fused passes.
std::vector<Proc> fused() {
    using u8 = uint8_t;
    using C = const uint8_t*;
    return {
        {"LumvaneFlicker", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) {
             LumvaneFlicker(r, g, b, 255, 128, 7, 37, W, H);
         }, true},
        {"LumvaneFlickerWeighted", [](u8* r, u8* g, u8* b, C, C, C, C m, int W, int H) {
             std::vector<u8> weights(m, m + static_cast<size_t>(W + 1) * static_cast<size_t>(H + 1));
             for (u8& w : weights) w = static_cast<u8>(w % 101);
             LumvaneFlickerWeighted(r, g, b, weights.data(), 255, 128, 7, W, H);
         }, true},
        {"LumvaneTakeAtLeast", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
             LumvaneTakeAtLeast(r, g, b, sr, sg, sb, m, 130, W, H);
         }, true},
        {"LumvaneMixThenAlphaMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
             LumvaneMixThenAlphaMix(r, g, b, sr, sg, sb, m, 37, W, H);
         }, true},
        {"LumvaneChannelThreshold", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) {
             LumvaneChannelThreshold(r, g, b, 100, 0, 180, 1, 120, 6, W, H);
         }, true},
        {"LumvaneGreyCut", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { LumvaneGreyCut(r, g, b, 130, W, H); },
         true},
        // several passes, so that bands read rows beyond their neighbours'
        {"LumvaneBlurPasses", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { LumvaneBlurPasses(r, g, b, 5, 0, W, H); },
         true},
        {"LumvaneToon", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { LumvaneToon(r, g, b, 3, 1, W, H); }, true},
        {"LumvaneSketchSoft", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) {
             LumvaneSketchSoft(r, g, b, 0, 4, W, H);
         }, true},
        {"LumvaneSketchHard", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) {
             LumvaneSketchHard(r, g, b, 2, 200, W, H);
         }, true},
        {"LumvaneAlphaMixBox", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
             LumvaneAlphaMixBox(r, g, b, sr, sg, sb, m, W, H, W / 3, H / 4, W - 1, H, -W / 5, 1);
         }, true},
        {"LumvaneAlphaMixBoxInto", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
             LumvaneAlphaMixBoxInto(r, g, b, sr, sg, sb, m, m, m, m, W, H, W / 3, H / 4, W - 1, H, -W / 5, 1);
         }, true},
    };
}

TEST(Ways, EveryProcedureGivesTheSameBytesEveryWay) {
    const Way plain{1, 1, 0};
    const Way ways[] = {{0, 1, 0}, {2, 1, 0}, {0, 4, 1}, {1, 3, 100}, {0, 0, 0}};
    std::vector<Proc> all = procedures();
    for (Proc& p : resamplings()) all.push_back(std::move(p));
    for (Proc& p : fused()) all.push_back(std::move(p));
    // the table's blinds have their slats across the columns; across the rows a band copies only the rows shown
    all.push_back({"BlindMix rows", [](uint8_t* r, uint8_t* g, uint8_t* b, const uint8_t* sr, const uint8_t* sg,
                                       const uint8_t* sb, const uint8_t*, int W, int H) {
                       BlindMix(r, g, b, sr, sg, sb, W, H, 100, 1);
                   }, true});
    // revealing stripes, whose bands hold every plane's rows: across the rows, and across the columns far enough
    // in that the bands cut the changing rows at the top and the bottom (with a gap between them)
    all.push_back({"StripeMix rows", [](uint8_t* r, uint8_t* g, uint8_t* b, const uint8_t* sr, const uint8_t* sg,
                                        const uint8_t* sb, const uint8_t*, int W, int H) {
                       StripeMix(r, g, b, sr, sg, sb, W, H, 6, W / 3, 1);
                   }, true});
    all.push_back({"StripeMix columns", [](uint8_t* r, uint8_t* g, uint8_t* b, const uint8_t* sr, const uint8_t* sg,
                                           const uint8_t* sb, const uint8_t*, int W, int H) {
                       StripeMix(r, g, b, sr, sg, sb, W, H, 4, H / 3, 2);
                   }, true});
    for (auto [W, H] : {std::pair{0, 0}, std::pair{31, 2}, std::pair{32, 3}, std::pair{300, 40}, std::pair{1000, 7},
                        std::pair{63, 130}, std::pair{1919, 199}}) {
        const Pic d0 = Pic::of(W, H, hashed(W, H, 1), hashed(W, H, 2), hashed(W, H, 3));
        const Pic s = Pic::of(W, H, hashed(W, H, 4), hashed(W, H, 5), hashed(W, H, 6));
        const Plane m = hashed(W, H, 7);
        for (const Proc& p : all) {
            auto run = [&](const Way& w) {
                use(w);
                Pic d = d0;
                LumvaneNextNoiseStart(12345);
                p.call(d.r(), d.g(), d.b(), s.r(), s.g(), s.b(), m.data(), W, H);
                return d;
            };
            const Pic want = run(plain);
            for (const Way& w : ways)
                ASSERT_EQ(run(w), want) << p.name << " " << W << "x" << H << " path " << w.path << " threads "
                                        << w.threads << " band " << w.band;
        }
    }
    use(startWay);
}

}  // namespace
