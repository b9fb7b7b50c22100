#include "transitions/stretches/StretchGeometry.h"

#include <cmath>

namespace lv::stretches {

namespace {

// Per mode: the size it scales, and whether its value is an extent from the near edge (modes 1 and 3) or
// an inner boundary (modes 2 and 4).
struct EdgeRow {
    bool height;
    bool extent;
};
constexpr EdgeRow kEdges[] = {{false, true}, {false, false}, {true, true}, {true, false}};

bool knownMode(int32_t mode) { return mode >= 1 && mode <= 4; }

}  // namespace

int32_t regionValue(Motion m, int32_t mode, int32_t j, int32_t n, int32_t W, int32_t H) {
    if (!knownMode(mode)) return 0;
    const EdgeRow e = kEdges[mode - 1];
    const double g = n == 0 ? 1.0 : static_cast<double>(j) / static_cast<double>(n);
    const double r = n == 0 ? 0.0 : static_cast<double>(n - j) / static_cast<double>(n);
    // An extent grows with the stretch over's share, an inner boundary falls with it; away the reverse.
    const double share = (e.extent == (m == Motion::Over)) ? g : r;
    return static_cast<int16_t>(std::nearbyint(share * (e.height ? H : W)));
}

bool regionShows(int32_t mode, int32_t v, int32_t W, int32_t H) {
    if (!knownMode(mode)) return false;
    const EdgeRow e = kEdges[mode - 1];
    return e.extent ? v > 0 : v < (e.height ? H : W);
}

}  // namespace lv::stretches
