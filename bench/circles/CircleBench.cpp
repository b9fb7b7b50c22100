// A circle opening toward the swap buffer, mask included, a whole run over the host's animation, at every shape
// of the shared measure (see support/FrameHost.h). The mask is drawn on a picture box, so the program runs
// with a QApplication on Qt's offscreen platform.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/circles/CircleMask.h"
#include "transitions/circles/Circles.h"

#include <QApplication>

namespace {

using lvbench::kPictureCopy;
using lvbench::Shape;

// The mask drawn and read back once, through 3-byte pixel arrays and the surface's 4-byte picture (about 22
// planes read and 36 written). The swap buffer copied once; every frame read and handed back, after the mask
// copied (2), thresholded in place (2) and AlphaMix (reads 7 planes, writes 3).
double circleTraffic(const Shape& s) { return 58 + kPictureCopy + (kPictureCopy + 14.0) * s.frames; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"CirclesOpenTo", [](int32_t n) { lv::CirclesOpenTo(lv::PlainCall::over(0, n - 1, lv::kSwap)); }, circleTraffic},
});

// The mask alone, built once per run whatever its frame count: its share of a run is this over the frames.
void CircleMask(benchmark::State& state) {
    lvbench::frameHost({static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), 1, 1});
    lv::HostObject host;
    for (auto _ : state) benchmark::DoNotOptimize(lv::Build_Circle_Mask(nullptr, host, lv::CircleRadius::Sum));
}
BENCHMARK(CircleMask)->Args({1920, 1080})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
