#pragma once
// The level of each frame of a plain diamond, iris or X run over start..end, and of each step of a stored
// run: a cell whose mask value lies below it changes. Open levels rise from 0 at start to 255 at end, close
// levels fall; the quotient comes first, then the product with 255 (and, closing from the source, the
// difference from 255), rounded last, halves to even. A range of one frame counts its quotient as 0.
#include <cstdint>

namespace lv::shapes {

// OpenTo and OpenFrom open the shape, CloseTo and CloseFrom close it.
enum class Variant { OpenTo, OpenFrom, CloseTo, CloseFrom };

int32_t level(Variant v, int32_t i, int32_t start, int32_t end);

// The level of step j of n of a stored run: Rising j / n x 255, Falling (n - j) / n x 255, FallingFrom255
// 255 - j / n x 255; quotient first, rounded last. No steps count their quotient as 0.
enum class StoredLevel { Rising, Falling, FallingFrom255 };

int32_t storedLevel(StoredLevel kind, int32_t j, int32_t n);

}  // namespace lv::shapes
