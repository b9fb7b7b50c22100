#pragma once
// Whether the frames of a GIF fit where they are to go, weighed on the first reading of its records, before
// anything is made: the picture's size and the frame count against what the host holds, and the bytes the
// reading holds at its peak against the memory free to take now (gif/FreeMemory.h).
#include "gif/FreeMemory.h"
#include "gif/GifDecoder.h"

#include <QString>
#include <cstdint>

namespace lv {

struct GifRoom {
    int32_t width = 0, height = 0;  // the largest picture the host holds, in pixels
    int64_t frames = 0;             // the most frames it holds
    uint64_t beside = 0;            // the bytes the caller makes beside the decoded frames, the host's new picture
    FreeMemory free;                // what may be taken now
};

// The bytes decoding holds at its peak: every frame's planes (as the host keeps them, one column and one row
// more than the picture, in the blocks the plane memory takes for them), one frame more for what a frame of
// disposal 3 covers, the file itself and a frame's data gathered from it (at most as many bytes again).
uint64_t gifDecodingBytes(const GifScan& scan, uint64_t fileBytes);
// Those and what the caller makes beside them.
uint64_t gifPeakBytes(const GifScan& scan, uint64_t fileBytes, const GifRoom& room);

// Why the frames do not fit, in a sentence naming the file; empty when they fit.
QString gifRefusal(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room);
// The sentence for frames let through whose memory then could not be had after all.
QString gifOutOfMemory(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room);

}  // namespace lv
