#pragma once
// PNG files through libpng: one picture, with an alpha channel when it has transparency; and MNG files, whose
// frames are PNG data streams inside the MNG's own chunks, all shown for one delay, looped as asked.
#include "converter/Picture.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace converter {

void writePng(const std::string& path, const Picture& pic);

// A picture as the chunks of a PNG data stream, the signature left out.
std::vector<uint8_t> pngChunks(const Picture& pic);

class MngWriter {
public:
    // loops as the command lines give it: 0 forever, 1 once, n n times. Frames whose first delay is 0 are
    // all shown at once, as fast as the reader goes (no ticks, no delay); otherwise each shows for its own.
    MngWriter(const std::string& path, int32_t width, int32_t height, int32_t loops, int32_t firstDelay);
    MngWriter(const MngWriter&) = delete;
    MngWriter& operator=(const MngWriter&) = delete;
    ~MngWriter();
    // One frame's chunks, from pngChunks, shown for `delay` hundredths of a second.
    void add(const std::vector<uint8_t>& chunks, int32_t width, int32_t height, int32_t delay);
    void finish();

private:
    void chunk(const char* type, const std::vector<uint8_t>& data);
    void put(const void* bytes, size_t n);

    std::string path_;
    FILE* file_;
    int32_t width_, height_;
    bool timed_;
    int32_t delay_ = -1;  // the delay in force, none before the first frame
};

}  // namespace converter
