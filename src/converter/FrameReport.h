#pragma once
// The frames a conversion has written, told as it goes: when the environment holds CONVERT_REPORT_FRAMES (the
// program's one-shot exports set it, for their bar to follow a long conversion), a line "frame N" on the
// standard output once the N-th frame of the output is written, N counted from 1. Otherwise nothing is told.
#include <cstddef>

namespace converter {

class FrameReport {
public:
    FrameReport();
    void written();

private:
    bool on_;
    size_t count_ = 0;
};

}  // namespace converter
