// The fused passes built on several blurs in one sweep: the blurs alone, the toon and the two sketches.
#include "lumvane/BlurStack.h"
#include "lumvane/Fused.h"

using namespace lvk;

namespace {

size_t strideOf(int32_t W) { return static_cast<size_t>(W) + 1; }
size_t rowsOf(int32_t H) { return static_cast<size_t>(H) + 1; }

// The sketches' first pass input from a picture made grey, the grey kept in R's row where the band may write it
// (the sink reads it there). The soft sketch blurs the negative of the grey (into the scratch row); the hard sketch
// blurs the grey itself, as the box blurs of the negative are the negatives of the box blurs of the grey.
auto greyNegative(u8* R, size_t stride) {
    return [R, stride](size_t y, const u8* const* in, bool own, int, u8* buf) -> const u8* {
        loops().greyNegative(own ? R + y * stride : buf, buf, in[0], in[1], in[2], stride);
        return buf;
    };
}
auto greyKept(u8* R, size_t stride) {
    return [R, stride](size_t y, const u8* const* in, bool own, int, u8* buf) -> const u8* {
        u8* g = own ? R + y * stride : buf;
        loops().greyInto(g, in[0], in[1], in[2], stride);
        return g;
    };
}

// The planes' row y made equal to row o (a grey picture's three planes alike).
void setGreyRow(u8* R, u8* G, u8* B, size_t y, size_t stride, const u8* o) {
    const size_t at = y * stride;
    for (u8* p : {R, G, B})
        if (p + at != o) std::memcpy(p + at, o, stride);
}

}  // namespace

extern "C" {

void LumvaneBlurPasses(u8* R, u8* G, u8* B, int32_t passes, int32_t tri, int32_t W, int32_t H) {
    if (!planeBytes(W, H) || passes <= 0) return;
    const size_t stride = strideOf(W);
    // a plane at a time: only its own rows stay in the cache through the passes
    for (u8* p : {R, G, B}) {
        u8* const one[1] = {p};
        blurStack(
            one, 1, 1, stride, rowsOf(H), passes, tri != 0,
            [](size_t, const u8* const* in, bool, int, u8*) { return in[0]; },
            [&](size_t y, u8* const* rows) { std::memcpy(p + y * stride, rows[0], stride); });
    }
}

void LumvaneToon(u8* R, u8* G, u8* B, int32_t passes, int32_t boost, int32_t W, int32_t H) {
    if (!planeBytes(W, H)) return;
    const size_t stride = strideOf(W);
    u8* const planes[3] = {R, G, B};
    const auto toon = loops().toon[boost ? 1 : 0];
    blurStack(
        planes, 3, 3, stride, rowsOf(H), passes, true,
        [](size_t, const u8* const* in, bool, int c, u8*) { return in[c]; },
        [&](size_t y, u8* const* blurred) {
            u8* const row[3] = {R + y * stride, G + y * stride, B + y * stride};
            toon(blurred, row, row, row, 3, stride);
        });
}

void LumvaneSketchSoft(u8* R, u8* G, u8* B, int32_t grey, int32_t passes, int32_t W, int32_t H) {
    if (!planeBytes(W, H)) return;
    const size_t stride = strideOf(W);
    u8* const planes[3] = {R, G, B};
    const auto add = loops().blend[Loops::Add];
    if (grey) {
        // the three planes alike: one is blurred and the result written to all three
        blurStack(planes, 3, 1, stride, rowsOf(H), passes, false, greyNegative(R, stride),
                  [&](size_t y, u8* const* blurred) {
                      u8* r = R + y * stride;
                      add(r, blurred[0], stride);
                      setGreyRow(R, G, B, y, stride, r);
                  });
        return;
    }
    blurStack(
        planes, 3, 3, stride, rowsOf(H), passes, false,
        [&](size_t, const u8* const* in, bool, int c, u8* buf) -> const u8* {
            std::memcpy(buf, in[c], stride);
            loops().negative(buf, stride);
            return buf;
        },
        [&](size_t y, u8* const* blurred) {
            for (int c = 0; c < 3; ++c) add(planes[c] + y * stride, blurred[c], stride);
        });
}

void LumvaneSketchHard(u8* R, u8* G, u8* B, int32_t passes, uint8_t strength, int32_t W, int32_t H) {
    if (!planeBytes(W, H)) return;
    const size_t stride = strideOf(W);
    u8* const planes[3] = {R, G, B};
    const Loops& L = loops();
    const u32 s = sketchStrength(strength);
    const Bytes table = sketchTable(L, s);
    // the blurred grey and the grey in R's row (the reference) give the three planes' row
    blurStack(planes, 3, 1, stride, rowsOf(H), passes, false, greyKept(R, stride), [&](size_t y, u8* const* blurred) {
        const size_t at = y * stride;
        L.sketchOfGrey(R + at, G + at, B + at, blurred[0], stride, s, table.data());
    });
}

}  // extern "C"
