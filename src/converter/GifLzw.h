#pragma once
// A frame's index plane compressed as GIF data (LZW), with pixels that may take either of two indices: a pixel
// a reader already shows may be written as its colour or as the transparent index, whichever lets the codes
// run on.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace converter {

// `index` (n pixels, each below 2^bits, whatever the table holds) compressed: the minimum code size, the data
// sub-blocks and their terminator. A pixel whose `either` is at least 0 may be written as that index instead:
// the string the codes know is followed, and a new one starts with `either` where such pixels come in a run
// (a run of the transparent entry codes short), with the pixel's own index where one comes alone.
std::vector<uint8_t> compressIndices(const uint8_t* index, const int16_t* either, size_t n, int bits);

}  // namespace converter
