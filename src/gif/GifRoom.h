#pragma once
// Whether the frames of a GIF fit where they are to go, weighed on the first reading of its records, before
// anything is made: the picture's size and the frame count against what the host holds, the bytes the frames
// and their decoding hold at once against the memory the machine has to spare.
#include "gif/GifDecoder.h"

#include <QString>
#include <cstdint>

namespace lv {

struct GifRoom {
    int32_t width = 0, height = 0;  // the largest picture the host holds, in pixels
    int64_t frames = 0;             // the most frames it holds
    uint64_t memory = 0;            // the bytes the machine has beside what the host holds and makes for them
};

// The bytes decoding holds at its peak: every frame's planes (as the host keeps them, one column and one row
// more than the picture), one frame more for what a frame of disposal 3 covers, and the file itself.
uint64_t gifDecodingBytes(const GifScan& scan, uint64_t fileBytes);
// The bytes of the machine's physical pages beside `held` of them, none when those take them all.
uint64_t machineMemoryBeside(uint64_t held);

// Why the frames do not fit, in a sentence naming the file; empty when they fit.
QString gifRefusal(const QString& fileName, const GifScan& scan, uint64_t fileBytes, const GifRoom& room);

}  // namespace lv
