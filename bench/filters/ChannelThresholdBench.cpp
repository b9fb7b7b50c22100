// The channel threshold over a range of frames with its four rows ticked and the "Default" mixing, whole runs
// over the host's animation at every shape of the shared measure (see support/FrameHost.h).
#include "filters/ChannelThreshold.h"
#include "support/FrameHost.h"

namespace {

using lvbench::Shape;

void channelThreshold(int32_t frames) {
    const lv::RunSnapshot s{.startText = "0", .endText = QString::number(frames - 1)};
    lv::Filter_Frame_Range(
        lv::frmChannelThreshold::filter({.red = 1, .green = 1, .blue = 1, .grey = 1, .mixing = "Default"}), s);
}

// Every frame changes whole (its channels thresholded and mixed with it).
double channelThresholdMin(const Shape& s) { return lvbench::frameMin(1, 0) * s.frames; }

[[maybe_unused]] const bool registered = lvbench::registerRuns({
    {"ChannelThresholdRange", channelThreshold, channelThresholdMin},
});

}  // namespace

BENCHMARK_MAIN();
