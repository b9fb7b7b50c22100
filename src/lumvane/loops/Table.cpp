// The loops of one instruction set: compiled twice, plainly for SSE2 (every x86-64) and with LV_AVX2 for AVX2,
// each into its own namespace; and a third time with LV_AVX512 too for the resampling's horizontal pass and, in
// whole 512-bit vectors, the loops bound by their arithmetic (grey-out, the blur passes, the toon, the sketches'
// steps) alone, whose set is otherwise the AVX2 one. The standard headers and the
// scalar helpers are included first, outside the wide regions, so that only this file's own functions are built
// for AVX2 or AVX-512.
#include <immintrin.h>

#include "lumvane/Internal.h"
#include "lumvane/Loops.h"
#include "lumvane/Simd.h"

#include "lumvane/loops/PathBegin.h"

namespace {
#include "lumvane/loops/Math.h"
#if !LV_AVX512
#include "lumvane/loops/Elementwise.h"
#include "lumvane/loops/GreyOut.h"
#include "lumvane/loops/Neighbourhood.h"
#include "lumvane/loops/Noise.h"
#include "lumvane/loops/Sketch.h"
#endif
#include "lumvane/loops/Resample.h"
}  // namespace

#if LV_AVX512
namespace zmm {
using V = V512;
#include "lumvane/loops/Math.h"
#include "lumvane/loops/GreyOut.h"
#include "lumvane/loops/Neighbourhood.h"
#include "lumvane/loops/Sketch.h"
}  // namespace zmm
#endif

#if LV_AVX512
extern const Loops kLoops = [] {
    Loops wider = avx2::kLoops;
    wider.resampleRowBytes = resampleRowL<u8>;
    wider.resampleTwinRowBytes = resampleTwinRowBytesL;
    wider.resampleWide = true;
    wider.greyOut[0] = zmm::greyOutL<1>;
    wider.greyOut[1] = zmm::greyOutL<2>;
    wider.greyOut[2] = zmm::greyOutL<3>;
    wider.greyNegative = zmm::greyNegativeL;
    wider.greyInto = zmm::greyIntoL;
    wider.sketch = zmm::sketchL;
    wider.sketchOfGrey = zmm::sketchOfGreyL;
    wider.blur[0] = zmm::blurL<false>;
    wider.blur[1] = zmm::blurL<true>;
    wider.blurRow[0] = zmm::blurRow<false>;
    wider.blurRow[1] = zmm::blurRow<true>;
    wider.blurColumn[0] = zmm::blurColumnL<false>;
    wider.blurColumn[1] = zmm::blurColumnL<true>;
    wider.toon[0] = zmm::toonL<false>;
    wider.toon[1] = zmm::toonL<true>;
    return wider;
}();
#else
extern const Loops kLoops = {
    {blendL<AddOp>, blendL<DarkenOp>, blendL<DiffOp>, blendL<FiftyOp>, blendL<LightenOp>, blendL<MultiplyOp>},
    mixL,
    affineL,
    alphaMixL,
    {linesTakingL<false>, linesTakingL<true>},
    {takeWhereL<false>, takeWhereL<true>},
    mixThenAlphaL,
    selectL,
    greyThresholdL,
    {
        {channelThresholdL<KeepOp, false>, channelThresholdL<KeepOp, true>},
        {channelThresholdL<FiftyOp, false>, channelThresholdL<FiftyOp, true>},
        {channelThresholdL<AddOp, false>, channelThresholdL<AddOp, true>},
        {channelThresholdL<DiffOp, false>, channelThresholdL<DiffOp, true>},
        {channelThresholdL<DarkenOp, false>, channelThresholdL<DarkenOp, true>},
        {channelThresholdL<LightenOp, false>, channelThresholdL<LightenOp, true>},
        {channelThresholdL<MultiplyOp, false>, channelThresholdL<MultiplyOp, true>},
    },
    greyL,
    greyNegativeL,
    greyIntoL,
    greyCutL,
    {greyOutL<1>, greyOutL<2>, greyOutL<3>},
    {nightL<8>, nightL<7>},
    negativeL,
    thresholdL,
    posterizeL,
    chalkL,
    kSketchTable,
    sketchL,
    sketchOfGreyL,
    {blurL<false>, blurL<true>},
    {blurRow<false>, blurRow<true>},
    {blurColumnL<false>, blurColumnL<true>},
    {toonL<false>, toonL<true>},
    noiseL,
    noiseFillL,
    resampleRowL<u16>,
    resampleRowL<u8>,
    resampleTwinRowBytesL,
    resampleColumnL,
    false,
};
#endif

#include "lumvane/loops/PathEnd.h"
