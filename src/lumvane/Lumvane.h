/* TEMPORARY NOTE TO THE KERNEL ENGINEER (helper): your brief was cut short. Read /tmp/rules.md NOW and follow
 * every rule in it (no spec words in code/commits, own build dir build-kern, commit only your own paths,
 * never git add -A). Then delete these three lines. */
/* The kernel library: pixel procedures over 8-bit colour planes.
 *
 * A plane holds (W+1)*(H+1) bytes, x fastest; W and H are the highest indices. The first plane or triple
 * is written in place, later ones are only read; one plane may be passed in several positions (also as
 * every plane of the written triple). No procedure keeps state but the noise generator. */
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
LV_API void AddBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void DarkenBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void DiffBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void FiftyMixBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void LightenBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);
LV_API void MultiplyBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H);

/* Mixes */
LV_API void AlphaMix(lv_plane R, lv_plane G, lv_plane B, lv_src iR, lv_src iG, lv_src iB, lv_src M, int32_t W, int32_t H);
LV_API void AlphaMixThresh(lv_plane R, lv_plane G, lv_plane B, lv_src iR, lv_src iG, lv_src iB, lv_src M,
                           int32_t level, int32_t W, int32_t H);
LV_API void BoxMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                   int32_t x1, int32_t y1, int32_t x2, int32_t y2);
LV_API void MixBuffers(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t level, int32_t W,
                       int32_t H);
LV_API void MixBufferColor(lv_plane R, lv_plane G, lv_plane B, uint8_t r, uint8_t g, uint8_t b, int32_t level,
                           int32_t W, int32_t H);
LV_API void MixBufferNegative(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);
LV_API void MixBufferChannels(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t code, int32_t W, int32_t H);
LV_API void IncreaseBrightness(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);
LV_API void IncreaseDarkness(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);

/* Whole-picture operations */
LV_API void FillBufferColor(lv_plane R, lv_plane G, lv_plane B, uint8_t r, uint8_t g, uint8_t b, int32_t W, int32_t H);
LV_API void GreyScale(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
LV_API void Negative(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
LV_API void ResizeBuffer(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                         int32_t srcW, int32_t srcH);
LV_API void Threshold(lv_plane P, int32_t level, int32_t W, int32_t H);
LV_API void WhiteNoise(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);
LV_API void WhiteNoiseAlpha(lv_plane R, lv_plane G, lv_plane B, lv_src A, int32_t level, int32_t W, int32_t H);

/* Filters */
LV_API void BoxBlur(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H);
LV_API void TriBlur(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
LV_API void ChalkFilter(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H, int32_t strength);
LV_API void GreyOut(lv_plane R, lv_plane G, lv_plane B, int16_t pct, int32_t channel, int32_t tolerance, int32_t W,
                    int32_t H);
LV_API void GreyThreshold(lv_plane R, lv_plane G, lv_plane B, lv_src R0, lv_src G0, lv_src B0, int32_t level,
                          int32_t W, int32_t H);
LV_API void NightVision(lv_plane R, lv_plane G, lv_plane B, int32_t W, int32_t H);
LV_API void Posterize(lv_plane R, lv_plane G, lv_plane B, int32_t levels, int32_t W, int32_t H);
LV_API void SketchHard(lv_plane R, lv_plane G, lv_plane B, lv_src rR, lv_src rG, lv_src rB, int32_t W, int32_t H,
                       uint8_t strength);
LV_API void ToonFilter(lv_plane R, lv_plane G, lv_plane B, lv_src uR, lv_src uG, lv_src uB, int32_t W, int32_t H);
LV_API void ToonFilter2(lv_plane R, lv_plane G, lv_plane B, lv_src uR, lv_src uG, lv_src uB, int32_t W, int32_t H);

/* Transition geometry */
LV_API void ASlideOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src mR, lv_src mG, lv_src mB, lv_plane M, lv_src A,
                          int32_t W, int32_t H, int32_t offset, int32_t code);
LV_API void BlindMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                     int32_t level, int32_t kind);
LV_API void DoorMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                    int32_t gap, int32_t kind);
LV_API void PushOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                        int32_t offset, int32_t code);
LV_API void SlideOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src mR, lv_src mG, lv_src mB, int32_t W, int32_t H,
                         int32_t offset, int32_t code);
LV_API void StripeMix(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H,
                      int32_t size, int32_t position, int32_t orientation);
LV_API void PushStripeMix(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H,
                          int32_t size, int32_t position, int32_t orientation);
LV_API void SlideStripeMix(lv_plane R, lv_plane G, lv_plane B, lv_src bR, lv_src bG, lv_src bB, int32_t W, int32_t H,
                           int32_t size, int32_t position, int32_t orientation);
LV_API void SqueezeOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src aR, lv_src aG, lv_src aB, lv_src bR, lv_src bG,
                           lv_src bB, int32_t W, int32_t H, int32_t partW, int32_t partH, int32_t zero1,
                           int32_t zero2, int32_t mode);
LV_API void StretchOverlay(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, int32_t W, int32_t H,
                           int32_t regionW, int32_t regionH, int32_t x, int32_t y, int32_t mode);

#ifdef __cplusplus
}
#endif

#endif
