/* Passes of the program's own, beside the kernel library's procedures: each does in one pass over the planes what
 * the procedures it names do in turn, with the same bytes, so that a run moves each byte once. Conventions as in
 * Lumvane.h. */
#ifndef LUMVANE_FUSED_H
#define LUMVANE_FUSED_H

#include <stdint.h>

#include "lumvane/Lumvane.h"

#ifdef __cplusplus
extern "C" {
#endif

/* As AlphaMix through a copy of M passed through Threshold at level: the first triple takes the second's pixel
 * where M >= level (everywhere for level <= 0, nowhere for level >= 256) and keeps its own elsewhere. */
LV_API void LumvaneTakeAtLeast(lv_plane R, lv_plane G, lv_plane B, lv_src iR, lv_src iG, lv_src iB, lv_src M,
                               int32_t level, int32_t W, int32_t H);
/* As AlphaMix within the inclusive rectangle x1..x2, y1..y2 alone, with the second triple and M displaced: the pixel
 * at (x, y) mixes with theirs at (x + dx, y + dy). The rectangle is clipped to where both lie on the planes; the
 * rest of the first triple stays as it is. */
LV_API void LumvaneAlphaMixBox(lv_plane R, lv_plane G, lv_plane B, lv_src iR, lv_src iG, lv_src iB, lv_src M,
                               int32_t W, int32_t H, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t dx,
                               int32_t dy);
/* As LumvaneAlphaMixBox with the result in a third triple: O takes the first triple, mixed within the clipped
 * rectangle as LumvaneAlphaMixBox mixes it, and the first triple stays as it is. O shares no plane with the others. */
LV_API void LumvaneAlphaMixBoxInto(lv_plane oR, lv_plane oG, lv_plane oB, lv_src R, lv_src G, lv_src B, lv_src iR,
                                   lv_src iG, lv_src iB, lv_src M, int32_t W, int32_t H, int32_t x1, int32_t y1,
                                   int32_t x2, int32_t y2, int32_t dx, int32_t dy);
/* As MixBuffers into a copy of the first triple with the second at level, then AlphaMix of the first triple with
 * that copy through A. */
LV_API void LumvaneMixThenAlphaMix(lv_plane R, lv_plane G, lv_plane B, lv_src sR, lv_src sG, lv_src sB, lv_src A,
                                   int32_t level, int32_t W, int32_t H);

/* The channel threshold of three separate planes in place, as Threshold of R, G and B at levelR, levelG and levelB,
 * then (greyStep 1) GreyThreshold of the result against the planes as they were at greyLevel, then the blend
 * `mixing` of the result with the planes as they were: 0 none, 1 FiftyMixBuffers, 2 AddBuffers, 3 DiffBuffers,
 * 4 DarkenBuffers, 5 LightenBuffers, 6 MultiplyBuffers (another code: none). Each byte is read and written once. */
LV_API void LumvaneChannelThreshold(lv_plane R, lv_plane G, lv_plane B, int32_t levelR, int32_t levelG,
                                    int32_t levelB, int32_t greyStep, int32_t greyLevel, int32_t mixing, int32_t W,
                                    int32_t H);
/* As GreyScale, then Threshold of each plane at level: every byte of the three planes becomes 255 where the grey of
 * its pixel reaches level (everywhere for level <= 0, nowhere for level >= 256), 0 elsewhere. */
LV_API void LumvaneGreyCut(lv_plane R, lv_plane G, lv_plane B, int32_t level, int32_t W, int32_t H);

/* Several blurs in one sweep over three separate planes, in place; each byte of the planes is read and written once
 * whatever the number of passes (passes <= 0: none).
 * LumvaneBlurPasses: as BoxBlur (tri 0) or TriBlur (tri 1) of the planes into themselves, `passes` times.
 * LumvaneToon: as ToonFilter (boost 0) or ToonFilter2 (boost 1) of the planes after `passes` TriBlur passes, against
 * the planes as they were.
 * LumvaneSketchSoft: as GreyScale (grey 1), then AddBuffers of the planes' Negative after `passes` BoxBlur passes
 * with the planes as they were before the Negative.
 * LumvaneSketchHard: as GreyScale, then SketchHard of the planes' Negative after `passes` BoxBlur passes against the
 * grey planes, at strength. */
LV_API void LumvaneBlurPasses(lv_plane R, lv_plane G, lv_plane B, int32_t passes, int32_t tri, int32_t W, int32_t H);
LV_API void LumvaneToon(lv_plane R, lv_plane G, lv_plane B, int32_t passes, int32_t boost, int32_t W, int32_t H);
LV_API void LumvaneSketchSoft(lv_plane R, lv_plane G, lv_plane B, int32_t grey, int32_t passes, int32_t W,
                              int32_t H);
LV_API void LumvaneSketchHard(lv_plane R, lv_plane G, lv_plane B, int32_t passes, uint8_t strength, int32_t W,
                              int32_t H);

#ifdef __cplusplus
}
#endif

#endif
