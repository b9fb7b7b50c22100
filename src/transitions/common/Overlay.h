#pragma once
// The frame of a slide or a push: two pictures, one written (the slide's base, the push's first triple)
// while the other moves over it or comes in behind it, displaced by an offset that rises or falls with the
// frame's step; at most one end of the range is written without the kernel. A procedure is one row of
// these fields; the offsets are pure formulas.
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"

#include <cstdint>

namespace lv::overlay {

// Step j of n: the share j / n (Rising) or (n - j) / n (Falling), a quotient formed first in double, times
// size, rounded halves to even.
enum class Travel { Rising, Falling };
int32_t offset(Travel t, int32_t j, int32_t n, int32_t size);

enum class Axis { Width, Height };           // the offset's size: W or H
enum class Picture { Frame, Source };        // Source: the source planes, or the stored frame fitted to the picture
enum class At { None, First, Last };         // step 0, or step n
enum class Keep { Source, Frame, FrameReadAgain };  // what an end frame written without the kernel holds

struct EndFrame {
    At at = At::None;
    Keep keep = Keep::Source;
};

struct Roles {
    Picture written;  // the picture the kernel writes and the frame gets; the other is only read
    EndFrame end;
    Travel travel;
    Axis axis;
    int32_t code;     // the kernel's side or direction
};

// SlideOverlay or PushOverlay: `written` lays its picture over the first triple in place, reading the second;
// `composed` gives the same picture in the second triple's planes instead, reading the first, so that a step
// whose first triple is the source writes the frame it holds and leaves the source as it is.
using Move = void (*)(RgbPlanes& first, RgbPlanes& second, int32_t W, int32_t H, int32_t offset, int32_t code);
struct Kernel {
    Move written, composed;
};
extern const Kernel slideOverlay, pushOverlay;

// One frame at step j of n: the end frame kept, or the kernel's picture, composed into the frame; says which
// triple to write.
WrittenBack step(const Roles& r, const Kernel& kernel, Step& s);

// The plain run of every slide and push: the range the dialog's lists give, the swap buffer read whatever
// the text, filled for "Primary Color" alone, no progress shown; the run ends by clearing the progress
// display. The family states how it reads a frame and the frames first + visitFrom .. last + visitTo it walks.
struct PlainWalk {
    FrameRead read = FrameRead::Copy;
    int32_t visitFrom = 0, visitTo = 0;
};
PlainFrameDescription plainFrame(PlainWalk walk);

// A plain run over frames first + visitFrom .. last + visitTo. The frame is taken from the host unless an end
// frame reads it again; the source is only read.
void runPlain(const Roles& r, const Kernel& kernel, int32_t visitFrom, int32_t visitTo, const PlainCall& call);
// A stored run: frame 0 made current after the lock, frame s before the mix and before every append.
void runStored(const Roles& r, const Kernel& kernel, Direction d, const StoredCall& call);

}  // namespace lv::overlay
