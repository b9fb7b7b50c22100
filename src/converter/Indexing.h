#pragma once
// A picture made ready for a GIF: an index per pixel into a colour table of its own, its exact colours when it
// has at most 256 (255 beside a transparent one), otherwise the reduced ones of Quantize.h.
#include "converter/Bitmap.h"
#include "converter/Picture.h"
#include "converter/Quantize.h"

#include <vector>

namespace converter {

struct Indexed {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> index;  // the index plane
    std::vector<uint32_t> palette;  // RGB
    int32_t transparent = -1;
    bool exact = true;  // the palette holds every colour of the picture
};

// An index plane of width x height, its palette empty.
void startIndexed(int32_t width, int32_t height, Indexed& out);
// `background` is the colour the transparent entry holds. Pixels whose alpha is below 128 are transparent. A
// picture of more colours than a table holds is reduced with `passes` k-means passes (Quantize.h).
void indexPicture(const Picture& pic, uint32_t background, Indexed& out, int passes = kPasses);
// The same for a bitmap whose pixels of the colours in `clear` are transparent, read a row at a time (the
// rows holding such pixels twice); false, with `out` unfinished, when it has more colours than a table holds.
bool indexBitmap(const BitmapRows& rows, const std::vector<uint32_t>& clear, uint32_t background, Indexed& out);

}  // namespace converter
