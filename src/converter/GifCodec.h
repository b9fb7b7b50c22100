#pragma once
// A frame's index plane compressed (GifLzw.h), and taken back through giflib's reader as a GIF of its own in
// memory.
#include "converter/Gif.h"
#include "converter/Indexing.h"

namespace converter {

// The rectangle of an indexed picture as a compressed frame with the picture's palette as its table.
GifFrame encodeFrame(const Indexed& pic, Rect r);
// A stored frame's index plane and colours, through giflib's reader, when it covers a screen of width x height
// whole and is not interlaced; false otherwise.
bool decodeFrame(const GifFrame& f, int32_t width, int32_t height, Indexed& out);

}  // namespace converter
