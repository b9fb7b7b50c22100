#pragma once
// The level of each frame of a plain diamond, iris or X run over start..end: a cell whose mask value lies
// below it changes. Open levels rise from 0 at start to 255 at end, close levels fall; the quotient comes
// first, then the product with 255 (and, closing from the source, the difference from 255), rounded last,
// halves to even. A range of one frame counts its quotient as 0.
#include <cstdint>

namespace lv::shapes {

// OpenTo and OpenFrom open the shape, CloseTo and CloseFrom close it.
enum class Variant { OpenTo, OpenFrom, CloseTo, CloseFrom };

int32_t level(Variant v, int32_t i, int32_t start, int32_t end);

}  // namespace lv::shapes
