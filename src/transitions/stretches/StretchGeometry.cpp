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
constexpr EdgeRow kEdges[] = {{.height = false, .extent = true},
                               {.height = false, .extent = false},
                               {.height = true, .extent = true},
                               {.height = true, .extent = false}};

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

bool fromNearEdge(int32_t mode) { return knownMode(mode) && kEdges[mode - 1].extent; }

Band centreBand(Motion m, int32_t j, int32_t n, int32_t D) {
    const int32_t steps = m == Motion::Over ? n - j : j;  // the band opens as n - j falls, closes as j grows
    const double share = n == 0 ? (m == Motion::Over ? 0.0 : 1.0) : static_cast<double>(steps) / static_cast<double>(n);
    const auto x = static_cast<int16_t>(std::nearbyint(share * D / 2));
    return {x, static_cast<int16_t>(D - x)};
}

bool bandCalled(bool rows, Skip skip, Band b, int32_t j, int32_t n, int32_t W) {
    if (rows) return b.offset != b.far;
    return b.offset < W && !(skip == Skip::First && j == 0) && !(skip == Skip::Last && j == n);
}

bool edgeSqueezed(int32_t j, int32_t n) { return j > 0 && j < n; }

bool centreSqueezed(bool rows, int32_t g, int32_t j, int32_t n, int32_t W) { return j < n && (rows || g < W); }

}  // namespace lv::stretches
