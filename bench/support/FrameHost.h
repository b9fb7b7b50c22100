#pragma once
// The running host the whole-run benchmarks share, and their measure. A whole run goes over every frame of an
// animation held by the host; it is measured at several shapes (picture size, frame count, kernel threads),
// and at each shape against two floors taken in the same iteration, so that both meet the same load:
//   - the host floor: every frame read and written back through the host as the run engine does it, no work;
//   - memcpy of the frames' bytes, out of the host's frames into a buffer of the animation's size.
// Counters: ms_frame (the run's time per frame), x_floor (its time over the host floor's) and x_traffic (its
// time over its traffic bound: the bytes it reads and writes at the speed of that memcpy). The floor's own row
// gives x_memcpy, its time over the memcpy's.
#include "quorvelle/Quorvelle.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace lvbench {

struct Shape {
    int32_t width, height;  // pixels
    int32_t frames;
    int32_t threads;  // the kernels' threads: 1 the caller's alone, 0 one per core
    int32_t W() const { return width - 1; }  // the highest indices, as the host counts
    int32_t H() const { return height - 1; }
};

// The shapes every whole run is measured at: 640 x 480, 1920 x 1080 and 3840 x 2160 on one thread (frame
// counts 25 to 200 at 1920 x 1080), and the two larger sizes with all cores.
const std::vector<Shape>& shapes();

// The host holding an animation of the shape (frame i filled with i, 2i, 3i), a swap buffer of 200 and an
// alpha plane of 128; rebuilt when the shape's size or frame count changes.
quorvelle::Quorvelle& frameHost(const Shape& s);

// What a run reads and writes, counted in planes of the picture: through the host, a picture copied out (or
// in) reads and writes its three planes (6); in the kernels, each plane a call reads and each it writes, once.
inline constexpr double kPictureCopy = 6;
using Traffic = double (*)(const Shape&);

// A whole run over frames 0 .. frames - 1.
using Run = void (*)(int32_t frames);

struct WholeRun {
    std::string name;
    Run run;
    Traffic traffic;
};

// Registers each run at every shape, shape by shape (after the host floor's own row of that size and frame
// count), so the host is built once per shape. Call at namespace scope; returns true.
bool registerRuns(const std::vector<WholeRun>& runs);

}  // namespace lvbench
