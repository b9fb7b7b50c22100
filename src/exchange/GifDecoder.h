#pragma once
// Animated GIF files read in the program with giflib, frame by frame, each frame whole: drawn over what the
// frames before it left, as their disposal says. The canvas is the file's logical screen (or, where that
// has no size, the extent of its frames) and starts black; a transparent pixel leaves what lies under it; a
// frame to be restored ("previous") gives back what it covered once it has been shown, and one to be cleared
// to the background leaves its colours, as a picture without alpha shows a cleared pixel. Parts of frames
// outside the canvas are cut off, and a colour index past the frame's colour table is black.
#include "planes/ColorPlane.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace lv {

// What a first reading of a GIF finds: the canvas and the number of frames that read whole from the start.
struct GifScan {
    bool isGif = false;  // the file starts as a GIF does
    int32_t W = 0, H = 0;
    int32_t frames = 0;
    bool damaged = false;  // reading stopped at a frame or block that could not be read whole
};
GifScan scanGif(const QString& path);

class GifDecoder {
public:
    // The frames of the file at path on a canvas of W x H pixels, as scanGif found it.
    GifDecoder(const QString& path, int32_t W, int32_t H);
    ~GifDecoder();
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    // The next frame, whole, in planes of the canvas's size whose column W and row H are 0; false when no
    // further frame reads whole.
    bool next(RgbPlanes& frame);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace lv
