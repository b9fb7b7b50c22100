// The filters and animated effects over a range of frames with their dialogs' settings as they open (a channel
// chosen where the dialog asks for one), whole runs over the host's animation at every shape of the shared measure
// (see support/FrameHost.h). Night vision, the channel threshold and the flicker have benchmarks of their own.
#include "filters/Focus.h"
#include "filters/GenThreshold.h"
#include "filters/GreyOut.h"
#include "filters/SketchHard.h"
#include "filters/SketchSoft.h"
#include "filters/TVSnow.h"
#include "filters/Toon.h"
#include "filters/VertHold.h"
#include "support/FrameHost.h"

namespace {

using lvbench::Shape;

lv::RunSnapshot range(int32_t frames) { return lv::RunSnapshot::forRange(0, frames - 1); }

// The filters whose range comes from the lists' texts.
lv::RunSnapshot textRange(int32_t frames) {
    lv::RunSnapshot s = range(frames);
    s.startText = "0";
    s.endText = QString::number(frames - 1);
    return s;
}

void greyOut(int32_t n) {
    lv::Filter_Frame_Range(lv::frmGreyOut::filter({.channel = 1}), textRange(n));
}
void toon(int32_t n) { lv::ToonFilterMod::Filter_Frame_Range(textRange(n), {}); }
void sketchHard(int32_t n) { lv::SketchHardFilter::Filter_Frame_Range(range(n), {}); }
void sketchSoft(int32_t n) { lv::SketchSoftFilter::Filter_Frame_Range(range(n), {}); }
void tvSnow(int32_t n) { lv::GenerateStatic(range(n), {}); }
void vertHold(int32_t n) { lv::VerticalHold(range(n), {}); }
void focusOut(int32_t n) { lv::FocusOut(range(n)); }
void genThreshold(int32_t n) { lv::GenerateThreshold(range(n)); }

// A filter's result depends on every pixel and in general differs from it everywhere: every frame it filters is
// counted as changed whole (the grey-out greys every pixel of the host's frames, none having red above the other
// two; a blur or a roll leaves the host's even frames as they were, which no pass knows before reading them).
double everyFrame(const Shape& s) { return lvbench::frameMin(1, 0) * s.frames; }
// The last frame keeps its rows in place (an offset of 0), the focus out leaves the first frame sharp.
double allButOne(const Shape& s) { return lvbench::frameMin(1, 0) * (s.frames - 1); }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"GreyOutRange", greyOut, everyFrame},
    {"ToonRange", toon, everyFrame},
    {"SketchHardRange", sketchHard, everyFrame},
    {"SketchSoftRange", sketchSoft, everyFrame},
    {"TVSnowRange", tvSnow, everyFrame},
    {"VertHoldRange", vertHold, allButOne},
    {"FocusOutRange", focusOut, allButOne},
    {"GenThresholdRange", genThreshold, everyFrame},
});

}  // namespace

BENCHMARK_MAIN();
