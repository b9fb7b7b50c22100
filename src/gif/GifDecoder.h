#pragma once
// Animated GIF files composed frame by frame as Qt's image reader composes them, so that the program's import and
// the host's own open give what other programs show:
// - The picture is the file's logical screen; a screen dimension of 0 takes the first frame's right or bottom edge.
// - It starts black. Where the first frame leaves part of it uncovered, the part takes the first frame's
//   transparent colour if it has one, else the background colour of the global table if there is one.
// - Each frame is drawn over what the frames before it left: its pixels of the transparent index leave what lies
//   under them (the first frame's are drawn in the transparent colour). Parts of a frame outside the picture are
//   cut off; an interlaced frame's passes run over its rows inside the picture.
// - Before the next frame, a frame of disposal 2 clears its rectangle to the transparent colour if it has a
//   transparent index, else to the background colour of the global table, else to the colour of the picture's
//   top-left pixel; one of disposal 3 gives back what its rectangle held before it was drawn.
// - The transparent colour is black in a GIF whose first frame has a transparent index and white in any other
//   (where Qt's reader gives a picture with alpha, a transparent pixel is black here; where it gives an opaque
//   picture, it stores the transparent colour as white). A colour index past the frame's table has that colour.
// - A transparent index stays in force from one control block to the next, as in Qt's reader.
//
// A frame whose data end before its last row (the end code, or the sub-blocks ending) is drawn as far as its
// data go, the rest of its rectangle left as it was, and the reading goes on with the next record. A file is
// damaged only where its bytes run out, a byte starts no record, or a frame's data hold a code that means
// nothing: the frame it breaks off in is the last, drawn as far as its data go; a frame of which no data byte is
// left is not one. A zero-size frame is a frame that draws nothing.
#include "gif/GifBytes.h"
#include "gif/GifLzw.h"
#include "gif/GifRecords.h"
#include "planes/ColorPlane.h"

#include <functional>
#include <vector>

namespace lv {

// What a first reading of a GIF's records finds, before anything is decoded.
struct GifScan {
    bool isGif = false;           // the signature and the screen descriptor are whole
    int32_t width = 0, height = 0;  // the picture, in pixels
    int64_t frames = 0;           // the frames, the one the file breaks off in included
    bool damaged = false;         // the records stop before the trailer
};
GifScan scanGif(const GifBytes& bytes);

// A decoded frame's header and how its data ended.
struct GifFrameFacts {
    GifFrameHeader header;
    GifLzw::End end = GifLzw::End::Whole;
};

struct GifFrames {
    std::vector<RgbPlanes> frames;  // planes of the picture's size (highest indices W, H), column W and row H 0
    std::vector<GifFrameFacts> facts;
    bool damaged = false;  // the file broke off or held a code that means nothing (the frame it did so in kept)
};

// Every frame of the file, as scan found its picture; progress(n) after the n-th frame.
GifFrames decodeGif(const GifBytes& bytes, const GifScan& scan, const std::function<void(int64_t)>& progress = {});

}  // namespace lv
