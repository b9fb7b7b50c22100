#pragma once
// GIF files as the converter reads them. A GIF it reads is taken apart into its frames as they are stored
// (colour table and compressed data): they go into the output as they are (GifWriter.h), or as the rectangles
// in which they differ from the frames before them (FrameChain.h). A picture becomes a frame through a colour
// table of its own (Indexing.h), compressed by the converter's LZW coder (GifCodec.h, GifLzw.h).
#include "converter/Picture.h"

#include <optional>
#include <string>
#include <vector>

namespace converter {

enum class Dispose : uint8_t { Undefined = 0, None = 1, Background = 2, Previous = 3 };

// One frame as a GIF stores it.
struct GifFrame {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<uint8_t> colours;  // 3 bytes an entry, 2 to 256 entries, a power of two; none: the global table
    std::vector<uint8_t> data;  // the minimum code size, the data sub-blocks and their terminator
    int32_t delay = 0;  // hundredths of a second
    Dispose dispose = Dispose::Undefined;
    int32_t transparent = -1;  // the colour index shown as transparent, -1 for none
};

struct GifFile {
    int32_t width = 0, height = 0;
    std::optional<int32_t> loopField;  // the looping extension's count, when the file has one
    std::vector<GifFrame> frames;
};

// A frame over rectangle r with its transparent entry and, for bits > 0, a table of its own of 2^bits entries:
// the palette's colours (0xRRGGBB), black after them. Its data are the caller's to add.
GifFrame frameOver(Rect r, int32_t transparent, const std::vector<uint32_t>& palette, int bits);

bool isGif(Bytes bytes);
GifFile parseGif(Bytes bytes, const std::string& path);

}  // namespace converter
