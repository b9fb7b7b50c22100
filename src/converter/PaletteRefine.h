#pragma once
// A palette brought closer to a picture's colours by Lloyd's k-means: each pass gives every distinct colour
// (weighted by its pixel count) to its nearest entry and moves each entry to the mean of the colours it got;
// an entry that got none takes the colour the palette then shows worst. Distances are plain RGB, the measure
// by which a reduced picture's error (its PSNR) is counted. No dithering: every pixel takes its nearest entry.
#include <cstdint>
#include <vector>

namespace converter {

// `palette` (RGB, 1 to 256 entries, the starting centroids) refined by `passes` passes over the colours in
// `rgb` (one a pixel); `index` then holds each pixel's nearest entry of the refined palette.
void refinePalette(const std::vector<uint32_t>& rgb, int passes, std::vector<uint32_t>& palette,
                   std::vector<uint8_t>& index);

// Each colour's nearest entry of the palette (RGB, 1 to 256 entries).
void nearestEntries(const std::vector<uint32_t>& rgb, const std::vector<uint32_t>& palette, std::vector<uint8_t>& index);

}  // namespace converter
