#pragma once
// The frame of a transition procedure whose source is a stored animation. The slot is read frame by
// frame, each stored frame fitted to the picture (a copy, or ResizeBuffer for a slot of another size).
// To: frames s .. T-1 are mixed with stored frames 0 .. T-1-s, then the stored frames left are appended.
// From: stored frames 0 .. N-1 (N = F-e-1) are inserted at the head, then frames N .. F-1 (the
// animation's 0 .. e) are mixed with stored frames N .. F-1.
// A missing slot shows "Slot Empty" and changes nothing; a range the slot cannot serve is refused before
// the host is locked.
#include "core/RunBracket.h"
#include "host/HostObject.h"
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/PlainTransition.h"
#include "run/Step.h"

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace lv {

// The stored ranges a family allows: To max(0, T-F) <= s <= T - toTopOffset,
// From fromLowest <= e <= min(T, F) - 1.
struct StoredBounds {
    int32_t toTopOffset = 3;
    int32_t fromLowest = 2;
};
bool storedToAllowed(int32_t s, int32_t T, int32_t F, StoredBounds b);
bool storedFromAllowed(int32_t e, int32_t T, int32_t F, StoredBounds b);

class StoredRangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a run knows once the slot's header and the frame count have been read.
struct StoredCounts {
    int32_t T = 0;      // frames at the start of the run
    int32_t F = 0;      // stored frames
    int32_t w = 0, h = 0;  // the stored picture's highest indices
    int32_t frame = 0;  // s (To) or e (From), as passed
    int32_t extra = 0;  // A stored frames appended (To) or N inserted (From)
};

// Work a family does once before its mix loop (a mask, a grid, a random start): after the lock and the
// moves that follow it (To), after the inserts (From). false ends the run there: the slot file is closed
// and only the pointer and the lock go back.
using StoredPrepare = std::function<bool(HostObject&, const StoredCounts&)>;

// What a stored run does on the host besides reading and writing its frames: the size read again once it is
// locked, the moves to a frame after the lock, before the mix (To), before every append (To) or insert (From),
// and the end on the last frame once the bracket is closed. A family takes one of the named walks below.
struct StoredWalk {
    bool rereadSize = false;           // W and H read again after the lock
    bool toFrameZero = false;          // Quo_GotoFrame(0) after the lock
    bool toStartBeforeMix = false;     // To: Quo_GotoFrame(s) before the mix
    bool toStartBeforeAppend = false;  // To: Quo_GotoFrame(s) before every append
    bool toFirstBeforeInsert = false;  // From: Quo_GotoFrame(N) before every insert
    bool endOnLastFrame = false;       // Quo_GotoFrame and Quo_ShowScrub on the last frame, then Quo_Refresh
};
// Straight to the frames.
inline constexpr StoredWalk kStraightWalk{};
// The picture's size read again once the host is locked.
inline constexpr StoredWalk kResizedWalk{.rereadSize = true};
// Frame 0 once the host is locked, frame s before the mix and before every append.
inline constexpr StoredWalk kFromFrameZeroWalk{.toFrameZero = true, .toStartBeforeMix = true,
                                               .toStartBeforeAppend = true};
// The alpha transitions' (wipes, fades and slides through the alpha plane): the size read again and frame 0 once
// locked, frame s before every append and frame N before every insert.
inline constexpr StoredWalk kAlphaWalk{.rereadSize = true, .toFrameZero = true, .toStartBeforeAppend = true,
                                       .toFirstBeforeInsert = true};
// Their stored ranges: To up to T - 4, From from 2.
inline constexpr StoredBounds kAlphaBounds{.toTopOffset = 4, .fromLowest = 2};

struct StoredFrameDescription {
    StoredBounds bounds = {};
    StoredWalk walk = kStraightWalk;
    BracketStyle bracket = kFullBracket;
    Progress progress = Progress::None;
    // Take: each mixed frame handed over by the host instead of copied, the planes the host gave back for the
    // frame before standing in; the first is copied.
    FrameRead read = FrameRead::Copy;
    StoredPrepare beforeLock = {};  // once the range is allowed, just before the lock; false ends the run
    StoredPrepare prepare = {};
};

// A family's own work in a run: its step on every mixed frame, and, From, how it alone makes room at the head.
struct StoredWork {
    // The family's work on each mixed frame: frames s .. T-1 (To), N .. F-1 (From), the stored frame the step's
    // source; WrittenBack::SourcePlanes writes the stored frame.
    StepWork step = {};
    // From: room made for the N stored frames at once, before the first is read; without it each stored frame is
    // inserted in its place just before it is set.
    std::function<void(HostObject&, int32_t N)> headRoom = {};
};

void runStoredTransition(const StoredFrameDescription& d, Direction direction, const StoredCall& call,
                         const StoredWork& work);
void runStoredTransition(const StoredFrameDescription& d, Direction direction, const StoredCall& call,
                         const StepWork& step);

// A stored frame fitted to the picture's size: the frame itself when the sizes agree, else resampled.
RgbPlanes fitStored(RgbPlanes stored, int32_t W, int32_t H);

}  // namespace lv
