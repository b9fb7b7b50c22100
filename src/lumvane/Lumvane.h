/* The kernel library: pixel procedures over 8-bit colour planes.
 *
 * A plane holds (W+1)*(H+1) bytes, x fastest; W and H are the highest indices. The first plane or triple
 * is written in place, later ones are only read; one plane may be passed in several positions (also as
 * every plane of the written triple). No procedure keeps state but the noise generator.
 *
 * Large pictures are shared over the library's threads (one per core, made on first need, ended when the
 * library is unloaded) and the widest instruction set the CPU reports; the bytes are the same either way. The
 * noise procedures stay on the caller's thread (one stream). Procedures may be called from several threads.
 *
 * Conventions of this implementation:
 * - Planes passed to one call are the same array or separate arrays (never overlapping in part). A plane
 *   passed in several positions of the written triple is processed once (with its first position's source
 *   or colour byte); a source that is also a written plane is read as it was on entry.
 * - Negative W or H: nothing is done. W = 0 or H = 0 is one column or row.
 * - "Rounded" is to nearest, a half to the even neighbour, unless a line says otherwise. Percent levels are
 *   clamped to 0..100.
 * - A displacement or extent v along an axis of highest index D covers v samples for v < D and the whole
 *   axis (D + 1 samples, the padding column or row included) for v >= D, so both ends are whole pictures.
 * - Memory a procedure cannot have for its scratch is thrown to its C++ caller as std::bad_alloc, on the calling
 *   thread: the threads that share a call's work are given theirs before the work is split. */
#ifndef LUMVANE_H
#define LUMVANE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LV_API __attribute__((visibility("default")))
typedef uint8_t* lv_plane;
typedef const uint8_t* lv_src;

/* Blend modes: each byte of the first triple combined with the second's. */
/* Add: min(v + o, 255). Darken: min(v, o). Diff: |v - o|. FiftyMix: (v + o) / 2 rounded. Lighten:
 * max(v, o). Multiply: v * o / 255 rounded. */
LV_API void AddBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void DarkenBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void DiffBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void FiftyMixBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void LightenBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void MultiplyBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);

/* Mixes */
/* AlphaMix: (v (255 - m) + o m) / 255 rounded: m = 0 keeps v, m = 255 takes o. */
LV_API void AlphaMix(lv_plane R, lv_plane G, lv_plane B, lv_src iR, lv_src iG, lv_src iB, lv_src M, int32_t W, int32_t H);
/* AlphaMixThresh: takes o where m < level; level <= 0 nothing, level >= 256 everything. */
LV_API void AlphaMixThresh(lv_plane R, lv_plane G, lv_plane B, lv_src iR, lv_src iG, lv_src iB, lv_src M,
                           int32_t level, int32_t W, int32_t H);
/* BoxMix: the inclusive rectangle x1..x2, y1..y2, clipped to the plane; x1 > x2 or y1 > y2 nothing. */
LV_API void BoxMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                   int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* MixBuffers: (level v + (100 - level) o) / 100 rounded. MixBufferColor: the same with o = the colour byte. */
LV_API void MixBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t level, int32_t W,
                       int32_t H);
LV_API void MixBufferColor(lv_plane R, lv_plane G, lv_plane B, uint8_t r, uint8_t g, uint8_t b, int32_t level,
                           int32_t W, int32_t H);
/* MixBufferNegative: ((100 - level) v + level (255 - v)) / 100 rounded. */
LV_API void MixBufferNegative(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);
/* MixBufferChannels: the filter passes the named channels (1 R, 2 G, 3 B, 4 RG, 5 RB, 6 GB) and makes the
 * others 0; level % of the unfiltered value is kept: v := level v / 100 rounded. Other codes: nothing. */
LV_API void MixBufferChannels(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t code, int32_t W, int32_t H);
/* IncreaseBrightness: full effect white: v := ((100 - level) v + level 255) / 100 rounded.
 * IncreaseDarkness: full effect black: v := (100 - level) v / 100 rounded. */
LV_API void IncreaseBrightness(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);
LV_API void IncreaseDarkness(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);

/* Whole-picture operations */
/* FillBufferColor: every byte := its plane's colour byte. */
LV_API void FillBufferColor(lv_plane R, lv_plane G, lv_plane B, uint8_t r, uint8_t g, uint8_t b, int32_t W, int32_t H);
/* GreyScale: grey = (299 R + 587 G + 114 B) / 1000 rounded, into all three planes. */
LV_API void GreyScale(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
/* Negative: v := 255 - v (a plane passed three times is inverted once). */
LV_API void Negative(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
/* ResizeBuffer: separable; enlarging interpolates linearly between sample centres, reducing averages the
 * source samples by the share of each that a destination sample covers; weights in 1/16384, rounded half up
 * (in a reduction each weight is the step of the rounded running share, so they sum to exactly one); an axis of
 * equal size is copied exactly. Weight tables per call, no division per pixel. */
LV_API void ResizeBuffer(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                         int32_t srcW, int32_t srcH);
/* Threshold: v := 255 where v >= level, else 0 (level 0: all 255; level 256: all 0). */
LV_API void Threshold(lv_plane P, int32_t level, int32_t W, int32_t H);
/* WhiteNoise: v := ((100 - level) v + level n) / 100 rounded, n a uniform random byte per sample (level 100:
 * the noise itself). One generator for the library, started from the clock at load; every call draws a new
 * start value from it, so successive calls differ. WhiteNoiseAlpha: then v := (v (255 - a) + noisy a) / 255 rounded. */
LV_API void WhiteNoise(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);
LV_API void WhiteNoiseAlpha(lv_plane R, lv_plane G, lv_plane B, lv_src A, int32_t level, int32_t W, int32_t H);

/* Filters */
/* BoxBlur: the mean of the 3x3 neighbourhood (edges repeated), rounded. TriBlur: weights (1 2 1) x (1 2 1)
 * / 16, rounded. Both through three scratch rows, each sample written once. */
LV_API void BoxBlur(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H);
LV_API void TriBlur(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
/* ChalkFilter: short diagonal chalk strokes (a hash of x - y and y / 4, no state) whose grain g exceeds
 * 255 - strength % lift the picture toward white: v += (255 - v) a / 255, a = (g - thr) 255 / (256 - thr). */
LV_API void ChalkFilter(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H, int32_t strength);
/* GreyOut: pixels whose chosen channel exceeds the larger other channel by more than tolerance keep their
 * colour; all others move pct % toward their grey (GreyScale's), rounded. pct <= 0 or another channel:
 * nothing. */
LV_API void GreyOut(lv_plane R, lv_plane G, lv_plane B, int16_t pct, int32_t channel, int32_t tolerance, int32_t W,
                    int32_t H);
/* GreyThreshold: L = (R0 + G0 + B0) / 3 rounded; v := v / 2 where L < level, else (v + 255) / 2, rounded. */
LV_API void GreyThreshold(lv_plane R, lv_plane G, lv_plane B, lv_src R0, lv_src G0, lv_src B0, int32_t level,
                          int32_t W, int32_t H);
/* NightVision: green phosphor: b = min(255, 3 grey / 2 + 24), odd rows 7/8 of it (scan lines);
 * G = b, R = b 77 / 256, B = b 38 / 256, rounded. */
LV_API void NightVision(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
/* Posterize: levels (2..256) values per channel: v := round(round(v (levels - 1) / 255) 255 / (levels - 1)). */
LV_API void Posterize(lv_plane R, lv_plane G, lv_plane B, int32_t levels, int32_t W, int32_t H);
/* SketchHard: colour dodge q = min(255, ref 255 / (255 - x)) of the reference by the blurred negative x
 * (paper where they cancel, dark lines at edges); the darkness 255 - q times max(strength, 64) / 64, clipped:
 * out = 255 - min(255, ((255 - q) s) / 64). */
LV_API void SketchHard(lv_plane R, lv_plane G, lv_plane B, lv_src rR, lv_src rG, lv_src rB, int32_t W, int32_t H,
                       uint8_t strength);
/* ToonFilter: the unblurred colour posterised to 6 levels (multiples of 51) and darkened toward black by
 * the edge strength f = clip((blurred grey - sharp grey - 6) 16): out = colour (255 - f) / 255 rounded.
 * ToonFilter2 (edge boost): f = clip((|blurred grey - sharp grey| - 3) 24), lines on both sides of edges. */
LV_API void ToonFilter(lv_plane R, lv_plane G, lv_plane B, lv_src uR, lv_src uG, lv_src uB, int32_t W, int32_t H);
LV_API void ToonFilter2(lv_plane R, lv_plane G, lv_plane B, lv_src uR, lv_src uG, lv_src uB, int32_t W, int32_t H);

/* Transition geometry */
/* ASlideOverlay: as SlideOverlay for the base; A displaced the same way into M; other samples of M kept. */
LV_API void ASlideOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src mR, lv_src mG, lv_src mB, lv_plane M, lv_src A,
                          int32_t W, int32_t H, int32_t offset, int32_t code);
/* BlindMix: 12 slats across (each at least 2 samples; kind 1 bands of rows, 2 bands of columns); sample i
 * of a slat of P shows the second picture where (i mod P) 255 < level P: level 0 none, 255 all. */
LV_API void BlindMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                     int32_t level, int32_t kind);
/* DoorMix: each of the two panels covers the gap samples nearest its edge (kind 1 columns, 2 rows); from
 * 2 gap >= W (kind 1) or H (kind 2) the panels meet and cover all; gap <= 0 nothing. */
LV_API void DoorMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                    int32_t gap, int32_t kind);
/* PushOverlay: code 1 second moved right by offset, the first's right-hand part left of it; code 2 first
 * moved left, the second's left-hand part right of it; codes 3 and 4 second moved down, the first's lower part
 * above it. */
LV_API void PushOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                        int32_t offset, int32_t code);
/* SlideOverlay: the moving picture displaced by offset toward code's side (1 left, 2 right, 3 top, 4 bottom)
 * over the base; base samples it does not reach keep their value. */
LV_API void SlideOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src mR, lv_src mG, lv_src mB, int32_t W, int32_t H,
                         int32_t offset, int32_t code);
/* Stripes of size / 2 samples (at least 1; size is twice the thickness the user entered): orientation 1 bands
 * of rows filling along x (position over W), orientation 2 bands of columns filling along y (over H); even
 * stripes from the left (top), odd ones from the right (bottom). StripeMix reveals B over the position's extent;
 * PushStripeMix pushes A in, B moving on; SlideStripeMix slides A in over B standing still. */
LV_API void StripeMix(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H,
                      int32_t size, int32_t position, int32_t orientation);
LV_API void PushStripeMix(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H,
                          int32_t size, int32_t position, int32_t orientation);
LV_API void SlideStripeMix(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H,
                           int32_t size, int32_t position, int32_t orientation);
/* SqueezeOverlay: a resampled (as ResizeBuffer) into the part [0, partW) or [0, partH), b into the rest. */
LV_API void SqueezeOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src aR, lv_src aG, lv_src aB, lv_src bR, lv_src bG,
                           lv_src bB, int32_t W, int32_t H, int32_t partW, int32_t partH, int32_t zero1,
                           int32_t zero2, int32_t mode);
/* StretchOverlay: the whole second picture resampled (as ResizeBuffer) into the region: mode 1 columns
 * [0, regionW), 2 [regionW, W], 3 rows [0, regionH), 4 [regionH, H], 5 columns x..regionW, 6 rows y..regionH
 * (x or y = 0 the whole picture; equal or crossed edges nothing); other modes nothing. */
LV_API void StretchOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                           int32_t regionW, int32_t regionH, int32_t x, int32_t y, int32_t mode);

#ifdef __cplusplus
}
#endif

#endif
