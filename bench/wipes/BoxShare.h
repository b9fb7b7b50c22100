#pragma once
// The share of the picture a wipe's box covers at step j of n, for the wipe benchmarks' traffic.
#include "support/FrameHost.h"
#include "transitions/common/WipeBox.h"

namespace lvbench {

inline double boxShare(lv::wipes::Side side, lv::Direction d, const Shape& s, int32_t j, int32_t n) {
    const lv::wipes::Box b = lv::wipes::box(side, lv::wipes::edge(side, d, j, n, s.W(), s.H()), s.W(), s.H());
    return (b.x2 - b.x1 + 1.0) * (b.y2 - b.y1 + 1.0) / (static_cast<double>(s.width) * s.height);
}

}  // namespace lvbench
