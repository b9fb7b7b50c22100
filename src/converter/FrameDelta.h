#pragma once
// A frame written as what it changes on the screen a reader shows before it: the rectangle in which the two
// differ, the pixels in it the screen already shows written as their colours, as the transparent entry, or as
// either wherever that lets the codes run on, whichever codes shortest; the colours of the changing pixels in
// the global table where they fit it (new entries given out for them), in a table of the frame's own otherwise.
// The codes are as wide as the highest entry the frame writes needs, not as its table.
#include "converter/Gif.h"
#include "converter/GlobalTable.h"

#include <array>
#include <bitset>

namespace converter {

// An opaque picture's index plane and palette, held elsewhere.
struct PictureView {
    int32_t width = 0, height = 0;
    const uint8_t* index = nullptr;
    const uint32_t* palette = nullptr;
    uint32_t colours = 0;

    uint32_t colourAt(size_t i) const { return palette[index[i]]; }
};

// Where a picture differs from the one shown before it (none: it is written whole), by the picture's
// palette entries: those of the pixels that change, and those of the pixels in the rectangle that do not.
struct Change {
    Rect rect;
    std::bitset<256> changing, kept;
};
Change changeOf(const PictureView& now, const PictureView* before);
// The same over a given rectangle of the two pictures.
Change changeIn(const PictureView& now, const PictureView& before, Rect r);

// The table a frame is written with (`own` empty: the global one), the entry of each of the picture's palette
// entries in it (-1: not there), and the transparent entry for pixels already shown (-1: none; the frame may
// still go without one where every pixel can be written as its colour).
struct FrameTable {
    std::vector<uint32_t> own;
    std::array<int16_t, 256> entryOf{};
    int transparent = -1;
    int bits = 1;
};
// Gives out the global table's entries the frame's colours take there.
FrameTable tableFor(const PictureView& now, const Change& change, GlobalTable& global);

// The frame, its delay and disposal left to the caller: it shows the screen as `now` over what `before` left.
GifFrame encodeChange(const PictureView& now, const PictureView* before, const Change& change,
                      const FrameTable& table);

}  // namespace converter
