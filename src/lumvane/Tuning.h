/* For tests and benchmarks only: which instruction set and how many threads the kernels use, and how much scratch
 * their threads may have. The kernels give the same bytes whatever is chosen; by default they use the widest
 * instruction set the CPU reports, one thread per core for the large pictures of passes bound by arithmetic and a
 * few threads for the largest passes bound by memory. */
#ifndef LUMVANE_TUNING_H
#define LUMVANE_TUNING_H

#include <stdint.h>

#include "lumvane/Lumvane.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Instruction sets: 1 SSE2 (every x86-64), 2 AVX2, 3 AVX-512 (its resampling; the rest as AVX2). */
LV_API int LumvaneWidestPath(void);
/* 0 the widest; a set the CPU lacks gives the widest it has below it. */
LV_API void LumvaneUsePath(int path);
/* threads: 0 one per core for the passes bound by arithmetic (those bound by memory: a few threads for the largest,
 * the caller's thread for the rest), 1 the caller's thread alone, n > 1 up to n threads for every pass; bandBytes:
 * the least work per band (0 the default). */
LV_API void LumvaneUseThreads(int32_t threads, int32_t bandBytes);
/* The most bytes of scratch a call may ask for each of its threads (0: any): a call that needs more fails as one
 * whose memory cannot be had does, with std::bad_alloc before it writes a byte. */
LV_API void LumvaneLimitWorkerScratch(int64_t bytes);
/* The start value of the next noise call's generator (the calls after it go on from there). */
LV_API void LumvaneNextNoiseStart(uint64_t start);

#ifdef __cplusplus
}
#endif

#endif
