// Every procedure of the library as one call shape, for the tests that hold for all of them.
#pragma once
#include "Pic.h"

#include <string>

namespace kt {

// A call on a written triple d with a read triple s and a read plane m (for the procedures that take one).
struct Proc {
    // The name is printed with each failed comparison in WaysTest, so it identifies which entry
    // gave different bytes.
    std::string name;
    // Arguments in order: the written r, g, b planes; the read sr, sg, sb planes; the read plane
    // m; then W and H. Each plane holds bytes(W, H) = (W + 1) * (H + 1) bytes, row by row. Entries
    // that take no source ignore the read pointers, and Threshold writes only r. Each lambda fixes
    // its procedure's other parameters, so one entry always makes the same call.
    std::function<void(uint8_t*, uint8_t*, uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                       int, int)>
        call;
    bool perPlane;  // each written plane depends only on itself and its own source plane
    // True only for WhiteNoise and WhiteNoiseAlpha. WaysTest calls LumvaneNextNoiseStart(12345)
    // before every run, so their bytes can still be compared across ways.
    bool random = false;
};

// Some parameters are derived from the picture size, so one entry fits every size the tests try.
// For example, at 300x40 BoxMix gets 150, 0, 300, 20, and StretchOverlay gets 300, 20, 0, 0, 3.
inline std::vector<Proc> procedures() {
    using u8 = uint8_t;
    using C = const uint8_t*;
    // Entries that give only three values leave random false. Parameters are written as literals
    // inside each lambda rather than stored in the entry, so they cannot be varied without editing
    // the table.
    std::vector<Proc> v = {
        {"AddBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { AddBuffers(r, g, b, sr, sg, sb, W, H); }, true},
        {"DarkenBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { DarkenBuffers(r, g, b, sr, sg, sb, W, H); }, true},
        {"DiffBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { DiffBuffers(r, g, b, sr, sg, sb, W, H); }, true},
        {"FiftyMixBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { FiftyMixBuffers(r, g, b, sr, sg, sb, W, H); }, true},
        {"LightenBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { LightenBuffers(r, g, b, sr, sg, sb, W, H); }, true},
        {"MultiplyBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { MultiplyBuffers(r, g, b, sr, sg, sb, W, H); }, true},
        {"AlphaMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) { AlphaMix(r, g, b, sr, sg, sb, m, W, H); }, true},
        {"AlphaMixThresh", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) { AlphaMixThresh(r, g, b, sr, sg, sb, m, 120, W, H); }, true},
        {"BoxMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { BoxMix(r, g, b, sr, sg, sb, W, H, W / 2, 0, W, H / 2); }, true},
        {"MixBuffers", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { MixBuffers(r, g, b, sr, sg, sb, 37, W, H); }, true},
        {"MixBufferColor", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { MixBufferColor(r, g, b, 9, 9, 9, 37, W, H); }, true},
        {"MixBufferNegative", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { MixBufferNegative(r, g, b, 63, W, H); }, true},
        {"MixBufferChannels", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { MixBufferChannels(r, g, b, 20, 6, W, H); }, false},
        {"IncreaseBrightness", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { IncreaseBrightness(r, g, b, 41, W, H); }, true},
        {"IncreaseDarkness", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { IncreaseDarkness(r, g, b, 41, W, H); }, true},
        {"FillBufferColor", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { FillBufferColor(r, g, b, 5, 5, 5, W, H); }, true},
        {"GreyScale", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { GreyScale(r, g, b, W, H); }, false},
        {"Negative", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { Negative(r, g, b, W, H); }, true},
        {"ResizeBuffer", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { ResizeBuffer(r, g, b, sr, sg, sb, W, H, W, H); }, true},
        {"Threshold", [](u8* r, u8*, u8*, C, C, C, C, int W, int H) { Threshold(r, 100, W, H); }, true},
        {"WhiteNoise", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { WhiteNoise(r, g, b, 50, W, H); }, true, true},
        {"WhiteNoiseAlpha", [](u8* r, u8* g, u8* b, C, C, C, C m, int W, int H) { WhiteNoiseAlpha(r, g, b, m, 50, W, H); }, true, true},
        {"BoxBlur", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { BoxBlur(r, g, b, sr, sg, sb, W, H); }, true},
        {"TriBlur", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { TriBlur(r, g, b, W, H); }, true},
        {"ChalkFilter", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { ChalkFilter(r, g, b, W, H, 50); }, true},
        {"GreyOut", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { GreyOut(r, g, b, 60, 1, 10, W, H); }, false},
        {"GreyThreshold", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { GreyThreshold(r, g, b, sr, sg, sb, 100, W, H); }, false},
        {"NightVision", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { NightVision(r, g, b, W, H); }, false},
        {"Posterize", [](u8* r, u8* g, u8* b, C, C, C, C, int W, int H) { Posterize(r, g, b, 4, W, H); }, true},
        {"SketchHard", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { SketchHard(r, g, b, sr, sg, sb, W, H, 200); }, true},
        {"ToonFilter", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { ToonFilter(r, g, b, sr, sg, sb, W, H); }, false},
        {"ToonFilter2", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { ToonFilter2(r, g, b, sr, sg, sb, W, H); }, false},
        {"ASlideOverlay", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
             // ASlideOverlay takes an extra writable plane of the picture's size, zero-filled
             // here; at 300x40 that is 301 * 41 = 12341 bytes. A negative W or H gets one byte
             // instead, so it never reaches bytes(), where W below -1 would cast a negative
             // product to a huge size_t.
             std::vector<u8> M(W < 0 || H < 0 ? 1 : bytes(W, H));
             // The fresh vector M is passed before m. Changes the call makes to M are dropped
             // after the call, and only the triple is compared.
             ASlideOverlay(r, g, b, sr, sg, sb, M.data(), m, W, H, 1, 2);
         }, true},
        {"BlindMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { BlindMix(r, g, b, sr, sg, sb, W, H, 100, 2); }, true},
        {"DoorMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { DoorMix(r, g, b, sr, sg, sb, W, H, 2, 1); }, true},
        {"PushOverlay", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { PushOverlay(r, g, b, sr, sg, sb, W, H, 1, 3); }, true},
        {"SlideOverlay", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { SlideOverlay(r, g, b, sr, sg, sb, W, H, 1, 1); }, true},
        {"StripeMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { StripeMix(r, g, b, sr, sg, sb, W, H, 2, 1, 2); }, true},
        {"PushStripeMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { PushStripeMix(r, g, b, sr, sg, sb, W, H, 2, 1, 1); }, true},
        {"SlideStripeMix", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { SlideStripeMix(r, g, b, sr, sg, sb, W, H, 1, 1, 2); }, true},
        {"SqueezeOverlay", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C m, int W, int H) {
             // The one read plane m stands in for all three planes of the second source. W / 2
             // sits where WaysTest passes its split across the columns, so at 300 wide the split
             // is 150.
             SqueezeOverlay(r, g, b, sr, sg, sb, m, m, m, W, H, W / 2, H, 0, 0, 1);
         }, true},
        {"StretchOverlay", [](u8* r, u8* g, u8* b, C sr, C sg, C sb, C, int W, int H) { StretchOverlay(r, g, b, sr, sg, sb, W, H, W, H / 2, 0, 0, 3); }, true},
    };
    // The list is built anew on every call, so callers such as WaysTest can append their own
    // entries to the copy they get without changing another caller's list.
    return v;
}

}  // namespace kt
