/*
 * Turns a frame's place in a plain run, or a step's in a stored run, into a threshold level from 0
 * to 255. The share is divided first, then scaled by 255, and rounded last by nearbyint, which
 * takes halves to even under the default rounding mode.
 */
#include "transitions/common/ShapeLevels.h"

#include <cmath>

namespace lv::shapes {

namespace {

// A zero span gives 0, so a one-frame range (start == end) or a stored run of no steps never
// divides by zero.
double share(int32_t n, int32_t d) { return d == 0 ? 0.0 : static_cast<double>(n) / d; }

}  // namespace

int32_t level(Variant v, int32_t i, int32_t start, int32_t end) {
    const int32_t d = end - start;
    double t = 0;
    switch (v) {
        case Variant::OpenTo:
        // Both open variants use the rising formula: start gives 0 and end gives 255. For example,
        // d = 4 at start + 1 gives 63.75, which rounds to 64.
        case Variant::OpenFrom: t = share(i - start, d) * 255; break;
        case Variant::CloseTo: t = share(end - i, d) * 255; break;
        // 255 less the unrounded product: d = 4 gives 128 at start + 2, where 255 - nearest(127.5) is 127.
        case Variant::CloseFrom: t = 255 - share(i - start, d) * 255; break;
    }
    return static_cast<int32_t>(std::nearbyint(t));
}

int32_t storedLevel(StoredLevel kind, int32_t j, int32_t n) {
    double t = 0;
    switch (kind) {
        case StoredLevel::Rising: t = share(j, n) * 255; break;
        case StoredLevel::Falling: t = share(n - j, n) * 255; break;
        case StoredLevel::FallingFrom255: t = 255 - share(j, n) * 255; break;
    }
    return static_cast<int32_t>(std::nearbyint(t));
}

}  // namespace lv::shapes
