#pragma once
// A reduced picture that follows another of its size shown through the other's palette where that shows it
// at least as close to its colours (by the sum of squared errors, its PSNR) as a palette of its own: the pixels
// that stayed as they were keep their entries and the others take their nearest, so that only those change on
// the screen. A picture that changes in most places keeps its own.
#include "converter/Indexing.h"

namespace converter {

// `reduced`, the opaque picture `now` reduced to a palette of its own, changed to `before`'s palette where
// that is at least as close; `beforeSource` is the picture `before` was made from (none: before's colours are
// its source's, being exact). True when it was changed.
bool keepPalette(const Picture& now, Indexed& reduced, const Indexed& before, const Picture* beforeSource);

}  // namespace converter
