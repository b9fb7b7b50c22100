#pragma once
// Colour reduction by Leptonica's median-cut quantizer (6 significant bits a channel, no dithering), which
// keeps more of a picture than giflib's (5 bits): the library is loaded when a picture first needs it, so that
// the converter's many runs on pictures of few colours start without it.
#include <cstdint>
#include <vector>

namespace converter {

// At most `colours` entries for the given RGB colours (one a pixel), and each pixel's entry in `index`.
void quantize(const std::vector<uint32_t>& rgb, int colours, std::vector<uint32_t>& palette,
              std::vector<uint8_t>& index);

}  // namespace converter
