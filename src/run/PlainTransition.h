#pragma once
// The frame of a transition procedure whose source is not a stored animation: read the picture size and
// the range, make the fixed source, bracket the run on the host, and for each frame of the range go to
// it, read it, make a filter source from it, let the family's kernel work mix the two, write the chosen
// triple back and report progress. A family states only its per-frame work and the description below.
#include "core/RunBracket.h"
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/SourcePlanes.h"

#include <cstdint>
#include <functional>

namespace lv {

// The triple a step writes back as the frame.
enum class Written { Frame, Source };

// Arguments: the call's first and last; DialogIndices: the snapshot's list indices.
enum class RangeFrom { Arguments, DialogIndices };
// BeforeSource also serves a family that locks first: the size reads before it reach no host state.
enum class LockPoint { AfterSourceAndTotal, BeforeSource };
enum class Progress { None, Absolute, Relative };   // Absolute: i / (total - 1) x 100; Relative: (i - first) / span x 100
// A filter source made from a second read of the frame, or none: the family filters the frame itself.
// (A family that filters a copy of the frame in hand gets the same planes from SecondRead.)
enum class FilterFrom { SecondRead, OnFrame };

// What a run knows just before it locks the host.
struct PlainStart {
    int32_t W, H;
    int32_t first, last, span;
};
// Work a family does once just before the lock (a mask, a size test); false ends the run there, unlocked.
using PlainBeforeLock = std::function<bool(HostObject&, const PlainStart&)>;

struct PlainFrameDescription {
    RangeFrom range = RangeFrom::Arguments;
    LockPoint lock = LockPoint::AfterSourceAndTotal;
    BracketStyle bracket = kFullBracket;
    Progress progress = Progress::None;
    ColourPlanes colour = ColourPlanes::New;
    FilterFrom filter = FilterFrom::SecondRead;
    // Every frame gets the fixed source as it was made: what a step writes into it lasts one frame.
    // (Fetching the swap buffer or the colour again gives the same planes: nothing changes them in a run.)
    bool renewSource = false;
    PlainBeforeLock beforeLock;
    int32_t visitFrom = 0;  // frames first + visitFrom ..
    int32_t visitTo = 0;    // .. last + visitTo
};

struct PlainStep {
    HostObject& host;
    int32_t i, first, last, span;
    int32_t W, H;
    RgbPlanes& frame;
    RgbPlanes* source;  // null when the text names no source planes of this family
    Rgb colour;         // the primary colour, for "Primary Color"
};

using PlainKernel = std::function<Written(PlainStep&)>;

void runPlainTransition(const PlainFrameDescription& d, const PlainCall& call, const PlainKernel& kernel);

}  // namespace lv
