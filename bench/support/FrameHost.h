#pragma once
// The running host the whole-run benchmarks share, and their measure. A whole run goes over every frame of an
// animation held by the host; it is measured at several shapes (picture size, frame count, kernel threads),
// and at each shape against three floors taken in the same iteration, so that all meet the same load (each timed
// by the clock of support/Timing.h):
//   - the host floor: every frame read and written back through the host as the run engine does it, no work;
//   - memcpy of the frames' bytes, out of the host's frames into a buffer of the animation's size (planes of the
//     run's size, neither of them in the cache);
//   - the read-modify-write: every byte of the host's frames read and written back where it lies (one add of a
//     zero the compiler cannot see), which the hardware does faster than a copy to elsewhere. Every whole run
//     writes each frame back where the host holds it, so each is also measured against this floor.
// Counters: ms_frame (the run's time per frame), ms_wall (the same by the wall clock, whatever the row's clock:
// rows of one thread and of all cores compare by it), x_floor (its time over the host floor's), x_min (its time
// over its minimal traffic moved at the speed of that memcpy) and x_inplace (over that traffic at the speed of the
// read-modify-write: how far the hardware allows a run that writes where it reads). The floor's own row gives
// x_memcpy, its time over the memcpy's.
#include "quorvelle/Quorvelle.h"

#include <benchmark/benchmark.h>
#include <array>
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
// counts 25 to 200 at the two smaller sizes), and the two larger sizes with all cores.
const std::vector<Shape>& shapes();

// The host holding an animation of the shape (frame i filled with i, 2i, 3i), a swap buffer of 200 and an
// alpha plane of 128; rebuilt when the shape's size or frame count changes.
quorvelle::Quorvelle& frameHost(const Shape& s);

// A run's minimal traffic: the bytes that any implementation must read and write for the run's result, counted
// in planes of the picture (a plane read is 1, a plane written 1; the memcpy of a picture is 6):
//   - of each frame the run changes, the part that changes, read once and written once;
//   - of each source picture (the swap buffer, a stored frame), the part that reaches the frame, read once per
//     frame (a colour costs nothing);
//   - of the alpha plane or a mask, the part the procedure reads, once per frame (and a mask the run makes,
//     written once).
// What a run moves beyond that (copies through the host, a pass that reads what it does not change, a second
// pass over the same bytes) shows in x_min.
inline constexpr double kPictureCopy = 6;
using Traffic = double (*)(const Shape&);

// below[t]: how many of the bytes lie below t, for t = 0 .. 256 (the share of a mask a level selects).
inline std::array<double, 257> countBelow(const lv::PlaneBytes& bytes) {
    std::array<double, 257> below{};
    for (const uint8_t v : bytes) below[v + 1] += 1;
    for (size_t t = 1; t < below.size(); ++t) below[t] += below[t - 1];
    return below;
}

// One frame's share of the minimal traffic: `changed` the share of the frame that changes, `source` the share of
// a source picture that reaches it, `mask` the share of a one-plane mask or alpha read.
inline double frameMin(double changed, double source, double mask = 0) { return 6 * changed + 3 * source + mask; }

// A whole run over frames 0 .. frames - 1.
using Run = void (*)(int32_t frames);

// The 64-byte lines of the frames' planes that a run reads or writes (a run that changes parts of frames: the
// counter ns_line gives its time per line).
using Lines = double (*)(const Shape&);

struct WholeRun {
    std::string name;
    Run run;
    Traffic traffic;
    Lines lines = nullptr;
};

// Registers each run at every shape, shape by shape (after the host floor's own row of that size and frame
// count), so the host is built once per shape. Call at namespace scope; returns true.
bool registerRuns(const std::vector<WholeRun>& runs);

}  // namespace lvbench
