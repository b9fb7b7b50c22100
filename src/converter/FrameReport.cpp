#include "converter/FrameReport.h"

#include "converter/Quantize.h"

#include <cstdlib>
#include <string>

namespace converter {

FrameReport::FrameReport() : on_(std::getenv("CONVERT_REPORT_FRAMES") != nullptr) {}

void FrameReport::written() {
    ++count_;
    if (!on_) return;
    // One write a line, so that lines written beside it never mix.
    const std::string line = "frame " + std::to_string(count_) + "\n";
    writeAll(1, line.data(), line.size());
}

}  // namespace converter
