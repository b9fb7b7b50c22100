// A closing box, an opening cross and opening rows toward the swap buffer, whole runs over the host's animation,
// at every shape of the shared measure (see support/FrameHost.h). BoxCloseTo with "Swap" is the heaviest box
// run: it fetches the swap buffer again for every frame.
#include "run/SourceKind.h"
#include "support/FrameHost.h"
#include "transitions/boxes/Boxes.h"
#include "transitions/common/CentredBox.h"
#include "transitions/crosses/Crosses.h"
#include "transitions/rowscolumns/RowsColumns.h"

#include <algorithm>

namespace {

using lvbench::Shape;

// The share of the picture that the boxes of a shape at step n of span cover together.
double covered(const Shape& s, lv::centred::Shape shape, int32_t n, int32_t span) {
    const lv::centred::Boxes b = lv::centred::boxes(shape, n, span, s.W(), s.H(), lv::centred::Rounding::Inset16);
    auto area = [](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return static_cast<double>(std::max(0, x2 - x1 + 1)) * std::max(0, y2 - y1 + 1);
    };
    double a = 0;
    for (int k = 0; k < b.count; ++k) a += area(b.box[k].x1, b.box[k].y1, b.box[k].x2, b.box[k].y2);
    if (b.count == 2)  // a cross: its two bands overlap in the middle
        a -= area(std::max(b.box[0].x1, b.box[1].x1), std::max(b.box[0].y1, b.box[1].y1),
                  std::min(b.box[0].x2, b.box[1].x2), std::min(b.box[0].y2, b.box[1].y2));
    return a / (static_cast<double>(s.width) * s.height);
}

// Every frame keeps its own pixels inside the closing box and takes the swap buffer's outside it.
double boxCloseMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 0; j <= span; ++j) {
        const double outside = 1 - covered(s, lv::centred::Shape::Box, j, span);
        planes += lvbench::frameMin(outside, outside);
    }
    return planes;
}

// Frames 1 .. n take the swap buffer inside the opening shape.
template <lv::centred::Shape S>
double openMin(const Shape& s) {
    const int32_t span = s.frames - 1;
    double planes = 0;
    for (int32_t j = 1; j <= span; ++j) {
        const double inside = covered(s, S, span - j, span);
        planes += lvbench::frameMin(inside, inside);
    }
    return planes;
}

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"BoxCloseTo", [](int32_t n) { lv::BoxCloseTo(lv::PlainCall(0, n - 1, lv::kSwap)); }, boxCloseMin},
    {"CrossOpenTo", [](int32_t n) { lv::CrossOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     openMin<lv::centred::Shape::Cross>},
    {"RowOpenTo", [](int32_t n) { lv::RowOpenTo(lv::PlainCall(0, n - 1, lv::kSwap)); },
     openMin<lv::centred::Shape::Rows>},
});

}  // namespace

BENCHMARK_MAIN();
