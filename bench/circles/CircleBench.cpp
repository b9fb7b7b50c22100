// A circle opening toward the swap buffer, mask included, a whole run over the host's animation, at every shape
// of the shared measure (see support/FrameHost.h). The mask is drawn on a picture box, so the program runs
// with a QApplication on Qt's offscreen platform.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/circles/CircleMask.h"
#include "transitions/circles/Circles.h"
#include "transitions/common/ShapeLevels.h"

#include <QApplication>
#include <array>

namespace {

using lvbench::Shape;

// The mask made once; every frame reads it whole and changes where its value is at least the frame's level, which
// takes the swap buffer's.
double circleMin(const Shape& s) {
    lv::HostObject host;
    const lv::ColorPlane mask = lv::Build_Circle_Mask(nullptr, host, lv::CircleRadius::Sum);
    const std::array<double, 257> below = lvbench::countBelow(mask.px);
    const int32_t span = s.frames - 1;
    double planes = 1;
    for (int32_t i = 0; i <= span; ++i) {
        const int32_t t = lv::shapes::level(lv::shapes::Variant::CloseTo, i, 0, span);
        const double shown = 1 - below[static_cast<size_t>(t)] / static_cast<double>(mask.size());
        planes += lvbench::frameMin(shown, shown, 1);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"CirclesOpenTo", [](int32_t n) { lv::CirclesOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, circleMin},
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
