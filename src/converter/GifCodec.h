#pragma once
// A frame's index plane compressed and taken back through giflib (LZW), each as a GIF of its own in memory.
#include "converter/Gif.h"
#include "converter/Indexing.h"

namespace converter {

// The rectangle of an indexed picture as a compressed frame. giflib masks the rows it is given to the table's
// size in place, which leaves their indices as they are.
GifFrame encodeFrame(Indexed& pic, Rect r);
// A stored frame's index plane and colours, through giflib's reader, when it covers a screen of width x height
// whole and is not interlaced; false otherwise.
bool decodeFrame(const GifFrame& f, int32_t width, int32_t height, Indexed& out);

}  // namespace converter
