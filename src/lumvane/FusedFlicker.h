/* The flicker's pass, beside the fused passes of Fused.h: each plane blended with a colour byte of its own in one
 * pass over the planes, the pixels x < W, y < H alone (column W and row H stay as they are). Conventions as in
 * Lumvane.h; R, G and B are three separate planes. */
#ifndef LUMVANE_FUSED_FLICKER_H
#define LUMVANE_FUSED_FLICKER_H

#include <stdint.h>

#include "lumvane/Lumvane.h"

#ifdef __cplusplus
extern "C" {
#endif

/* v := (k w + (100 - w) v) / 100 rounded, a half to the even neighbour, with k = kR, kG, kB for the three planes
 * and the weight w (0..100). */
LV_API void LumvaneFlicker(lv_plane R, lv_plane G, lv_plane B, uint8_t kR, uint8_t kG, uint8_t kB, int32_t w,
                           int32_t W, int32_t H);
/* As LumvaneFlicker with each pixel's own weight from Wt, a plane of the same size (each weight 0..100). */
LV_API void LumvaneFlickerWeighted(lv_plane R, lv_plane G, lv_plane B, lv_src Wt, uint8_t kR, uint8_t kG, uint8_t kB,
                                   int32_t W, int32_t H);

#ifdef __cplusplus
}
#endif

#endif
