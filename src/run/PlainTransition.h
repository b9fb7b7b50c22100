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
#include "run/Step.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace lv {

// BeforeSource also serves a family that locks first: the size reads before it reach no host state.
enum class LockPoint { AfterSourceAndTotal, BeforeSource };
// Where a filter source comes from: a second read of the frame from the host, a copy of the frame in hand
// (no host call), or nowhere: the family filters the frame itself.
enum class FilterFrom { SecondRead, CopyOfFrame, OnFrame };

// What happens at the top of every frame, after the frame is read, to the source made at the start, so that
// what a step wrote into it lasts one frame. A filter source is made anew from every frame whatever this says.
enum class Renewal {
    None,                // made once, it serves the whole run
    KeptCopy,            // restored from a copy kept when it was made: no host call
    Remade,              // made again as at the start, with the colour read then: the swap fetched again (for
                         // every text where the family copies the swap for every text), "Primary Color" filled
    SwapAndColourTexts,  // only for "Swap" and "Primary Color": the swap fetched again, the colour filled again
                         // into the planes it holds; the swap copy of any other text keeps what the steps wrote
};

// A text that is none of the ten plain sources gets whatever the family makes for every text (the swap copy with
// IntoSwapCopy, else no source planes); a family that takes only the ten refuses any other before the run, with
// this.
class SourceTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void refuseSource(const QString& text);

// What a run knows just before it locks the host.
struct PlainStart {
    int32_t W, H;
    int32_t first, last, span;
};
// Work a family does once just before the lock (a mask, a size test); false ends the run there, unlocked.
using PlainBeforeLock = std::function<bool(HostObject&, const PlainStart&)>;

struct PlainFrameDescription {
    LockPoint lock = LockPoint::AfterSourceAndTotal;
    BracketStyle bracket = kFullBracket;
    Progress progress = Progress::None;
    ColourPlanes colour = ColourPlanes::New;
    FilterFrom filter = FilterFrom::SecondRead;
    FrameRead read = FrameRead::Copy;
    Renewal renew = Renewal::None;
    // The step only reads the source: a source that the top of every frame fetches from the swap buffer again is
    // read where the host holds it, with no copy.
    bool readsSourceOnly = false;
    PlainBeforeLock beforeLock = {};
    int32_t visitFrom = 0;  // frames first + visitFrom ..
    int32_t visitTo = 0;    // .. last + visitTo
};

// A family's own work in a run: its step on every frame, and what it alone does once around the frames.
struct PlainWork {
    StepWork step = {};
    // Once the host is locked and the source made, just before the first frame (a plane the whole run uses, read
    // from the picture current when the run started).
    std::function<void(HostObject&)> beforeFrames = {};
    // Once after the last frame, before the bracket closes; it is handed the range's first frame.
    std::function<void(HostObject&, int32_t first)> afterFrames = {};
};

void runPlainTransition(const PlainFrameDescription& d, const PlainCall& call, const PlainWork& work);
void runPlainTransition(const PlainFrameDescription& d, const PlainCall& call, const StepWork& step);

}  // namespace lv
