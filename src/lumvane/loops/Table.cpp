// The loops of one instruction set: compiled twice, plainly for SSE2 (every x86-64) and with LV_AVX2 for AVX2,
// each into its own namespace. The standard headers and the scalar helpers are included first, outside the
// AVX2 region, so that only this file's own functions are built for AVX2.
#include <immintrin.h>

#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Simd.h"

#if LV_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lvk::avx2 {
using V = V256;
#else
namespace lvk::sse2 {
using V = V128;
#endif

namespace {
#include "lumvane/loops/Math.h"
#include "lumvane/loops/Elementwise.h"
#include "lumvane/loops/Neighbourhood.h"
#include "lumvane/loops/Noise.h"
#include "lumvane/loops/Resample.h"
}  // namespace

extern const Loops kLoops = {
    {blendAdd, blendDarken, blendDiff, blendFifty, blendLighten, blendMultiply},
    mixL,
    affineL,
    alphaMixL,
    {takeWhereL<false>, takeWhereL<true>},
    mixThenAlphaL,
    selectL,
    greyThresholdL,
    greyL,
    {greyOutL<1>, greyOutL<2>, greyOutL<3>},
    {nightL<8>, nightL<7>},
    negativeL,
    thresholdL,
    posterizeL,
    chalkL,
    kSketchTable,
    sketchL,
    {blurL<false>, blurL<true>},
    {toonL<false>, toonL<true>},
    noiseL,
    noiseFillL,
    resampleRowL<u16>,
    resampleRowL<u8>,
    resampleColumnL,
};

}  // namespace lvk::<path>

#if LV_AVX2
#pragma GCC pop_options
#endif
