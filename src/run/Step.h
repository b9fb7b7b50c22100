#pragma once
// One frame of a transition run, plain or stored alike: the engine walks the frames, hands each to the family's
// step with the step's place in the walk and the picture to mix it with, writes back the triple the step names
// and reports the progress. A family writes its per-frame work once, against this, for both kinds of run.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/SourcePlanes.h"

#include <cstdint>
#include <functional>

namespace lv {

// The planes a step leaves its result in, which the run writes back as the frame: the frame's own, or the
// source's (in a stored run, the stored frame's).
enum class WrittenBack { FramePlanes, SourcePlanes };

// How a frame reaches the step: Copy, the frame read from the host into the step's planes; Take, the host's
// own planes handed to the step, with the planes the host gave back for the frame before standing in until
// the frame is written. Take is for a family whose step reads nothing of the host's picture (it changes only
// part of the frame, or changes it in place); a frame whose filter source is a second read from the host is
// copied instead: that read must find the frame.
enum class FrameRead { Copy, Take };

// What the run reports after each frame is written: nothing; Absolute, the frame's number over the whole
// animation, i / (total - 1) x 100; Relative, the step's place in the walk, j / n x 100.
enum class Progress { None, Absolute, Relative };

struct Step {
    HostObject& host;
    int32_t i;            // the host frame in hand
    int32_t first, last;  // the frames the run mixes: a plain run's range, a stored run's frames over the slot
    int32_t j, n;         // step j of n: i - first of last - first
    int32_t W, H;
    RgbPlanes& frame;     // the frame in hand
    RgbPlanes* source;    // a plain run's source (null where the text names no planes), a stored run's stored
                          // frame fitted to the picture
    Rgb colour;           // a plain run's "Primary Color" as three bytes, read when the run started
};

// A family's work on one frame; it returns the triple written back as the frame.
using StepWork = std::function<WrittenBack(Step&)>;

// The progress the run reports once frame s.i is written; total is the animation's frame count.
void reportProgress(HostObject& host, Progress p, const Step& s, int32_t total);

}  // namespace lv
