// A diamond, an iris and an X opening toward the swap buffer, masks included, whole runs over the host's
// animation, at every shape of the shared measure (see support/FrameHost.h).
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/common/ShapeLevels.h"
#include "transitions/shapes/ShapeMasks.h"
#include "transitions/shapes/Shapes.h"

#include <array>

namespace {

using lvbench::Shape;

// The mask made once; every frame reads it whole and changes where its value lies below the frame's level, which
// takes the swap buffer's; the last frame then takes the swap buffer whole.
template <lv::ColorPlane (*Build)(int32_t, int32_t)>
double openMin(const Shape& s) {
    const lv::ColorPlane mask = Build(s.W(), s.H());
    const std::array<double, 257> below = lvbench::countBelow(mask.px);
    const int32_t span = s.frames - 1;
    double planes = 1;
    for (int32_t i = 0; i <= span; ++i) {
        const int32_t t = lv::shapes::level(lv::shapes::Variant::OpenTo, i, 0, span);
        const double shown = i == span ? 1.0 : below[static_cast<size_t>(t)] / static_cast<double>(mask.size());
        planes += lvbench::frameMin(shown, shown, 1);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"DiamondOpenTo", [](int32_t n) { lv::DiamondOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     openMin<lv::Build_Diamond_Mask>},
    {"IrisOpenTo", [](int32_t n) { lv::IrisOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     openMin<lv::Build_Iris_Mask>},
    {"XOpenTo", [](int32_t n) { lv::XOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, openMin<lv::Build_X_Mask>},
});

}  // namespace

BENCHMARK_MAIN();
