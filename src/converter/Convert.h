#pragma once
// The converter's command line: the options of the lines the program's scripts write, read as ImageMagick
// reads them (settings apply to the files named after them, operators to the pictures read before them), and
// every other argument a file: the last one the output, whose extension (gif, png or mng) names its format.
// A file name is a name and nothing else: no wildcard, frame range, "%d" or format prefix in it means
// anything. Bitmap and GIF files are read, told apart by their first bytes.
//
//   convert a.bmp a.gif                                    a picture as a GIF
//   convert a.bmp -background C -transparent C a.gif       ... with colour C transparent
//   convert -dispose previous -delay D -loop L +page a.gif out.gif
//   convert -dispose previous out.gif -delay D -loop L +page b.gif out.gif   (b's frames added to out.gif)
//   convert -delay D a.bmp b.bmp ... -adjoin -loop L out.gif|out.mng
//   convert main.bmp mask.bmp -compose copyopacity -composite out.png
//
// Colours are "rgb(r,g,b)" or "#rrggbb". Loops: 0 forever, 1 once, n n times; delays in hundredths of a
// second. The frames written can be told as they go (FrameReport.h).
#include "converter/Gif.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace converter {

// The settings in force when a file is read.
struct Settings {
    std::optional<int32_t> delay;
    std::optional<Dispose> dispose;
};

struct Step {
    enum class Kind { Read, Transparent, Composite } kind = Kind::Read;
    std::string path;  // Read
    Settings settings;  // Read
    uint32_t colour = 0;  // Transparent
};

struct Command {
    std::vector<Step> steps;
    std::string output;
    std::optional<int32_t> loops;
    uint32_t background = 0xFFFFFFu;  // white
};

Command parseCommand(const std::vector<std::string>& args);
void run(const Command& command);

// Runs fn(0) .. fn(n - 1) on up to workers() threads, the caller's among them; the first exception thrown is
// thrown again once all are done.
void parallelFor(size_t n, const std::function<void(size_t)>& fn);
size_t workers();

}  // namespace converter
