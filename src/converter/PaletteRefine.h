#pragma once
// A palette brought closer to a picture's colours by Lloyd's k-means: each pass gives every distinct colour
// (weighted by its pixel count) to its nearest entry and moves each entry to the mean of the colours it got;
// an entry that got none takes the colour the palette then shows worst. Distances are plain RGB, the measure
// by which a reduced picture's error (its PSNR) is counted. No dithering: every pixel takes its nearest entry.
#include <cstdint>
#include <vector>

namespace converter {

// `palette` (RGB, 1 to 256 entries, the starting centroids) refined by `passes` passes over the colours in
// `rgb` (one a pixel), or up to 100 until it settles when they are a few thousand; `index` then holds each
// pixel's nearest entry of the refined palette. The sum of the pixels' squared errors.
double refinePalette(const std::vector<uint32_t>& rgb, int passes, std::vector<uint32_t>& palette,
                     std::vector<uint8_t>& index);

// The starting palette of at most `colours` entries for a picture of a few thousand colours or fewer (one
// a pixel in `rgb`): the median cut of its exact colours. False, with no palette, for a picture of more.
bool exactMedianCut(const std::vector<uint32_t>& rgb, int colours, std::vector<uint32_t>& palette);

// Each colour's nearest entry of the palette (RGB, 1 to 256 entries).
void nearestEntries(const std::vector<uint32_t>& rgb, const std::vector<uint32_t>& palette, std::vector<uint8_t>& index);

}  // namespace converter
