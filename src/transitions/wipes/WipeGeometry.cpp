#include "transitions/wipes/WipeGeometry.h"

#include "core/VbText.h"

namespace lv::wipes {

int32_t edge(Direction d, Variant v, int32_t j, int32_t n, int32_t W, int32_t H) {
    const double E = (d == Direction::Right || d == Direction::Left) ? W : H;
    if (d == Direction::Right || d == Direction::Bottom) return roundEvenInt(static_cast<double>(j) / n * E);
    if (v == Variant::To) return roundEvenInt(E - static_cast<double>(j) / n * E);
    return roundEvenInt(static_cast<double>(n - j) / n * E);
}

Box box(Direction d, int32_t a, int32_t W, int32_t H) {
    switch (d) {
        case Direction::Right: return {0, 0, a, H};
        case Direction::Left: return {a, 0, W, H};
        case Direction::Bottom: return {0, 0, W, a};
        case Direction::Top: return {0, a, W, H};
    }
    return {0, 0, -1, -1};
}

}  // namespace lv::wipes
