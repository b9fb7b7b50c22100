#include "transitions/stripes/PushSlideStripes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/stripes/StripeFrame.h"
#include "transitions/stripes/StripePosition.h"

#include <algorithm>
#include <cstring>

namespace lv {

namespace {

using enum Direction;

// Both kernels write a in place and only read b: position 0 makes a equal to b, the whole travel leaves a as
// it was (the opposite ends of the stripes' own kernel).
enum class Move { Push, Slide };
// Horizontal stripes are HSize high and travel over W (code 1); vertical ones VSize wide over H (code 2).
enum class Axis { H, V };

// a moved in over b at step n of span.
void moveStripes(Move move, Axis axis, RgbPlanes& a, const RgbPlanes& b, int32_t n, int32_t span, int32_t W, int32_t H,
                 const RunSnapshot& sizes) {
    const bool across = axis == Axis::H;
    const auto& kernel = move == Move::Push ? kern::PushStripeMix : kern::SlideStripeMix;
    kernel(a.R.data(), a.G.data(), a.B.data(), b.R.data(), b.G.data(), b.B.data(), W, H,
           across ? sizes.hSize : sizes.vSize, stripes::position(n, span, across ? W : H), across ? 1 : 2);
}

// The same picture for horizontal stripes, made in b's planes: in each row b's bytes move on in place (a push) or
// stay (a slide), and a's part comes in beside them; a is only read.
void moveStripesInto(Move move, RgbPlanes& b, const RgbPlanes& a, int32_t n, int32_t span, int32_t W, int32_t H,
                     const RunSnapshot& sizes) {
    const size_t t = static_cast<size_t>(std::max(1, sizes.hSize / 2));
    const int32_t p = stripes::position(n, span, W);
    const size_t e = static_cast<size_t>(p >= W ? W + 1 : std::max(0, p));
    const size_t stride = static_cast<size_t>(W) + 1, rows = static_cast<size_t>(H) + 1;
    const bool push = move == Move::Push;
    for (int c = 0; c < 3; ++c)
        for (size_t y = 0; y < rows; ++y) {
            uint8_t* br = b[c].data() + y * stride;
            const uint8_t* ar = a[c].data() + y * stride;
            if (!((y / t) & 1)) {  // a enters from the left
                if (push) std::memmove(br + e, br, stride - e);
                std::memcpy(br, ar + stride - e, e);
            } else {  // a enters from the right
                if (push) std::memmove(br, br + e, stride - e);
                std::memcpy(br + stride - e, ar, e);
            }
        }
}

// Where a plain run leaves the kernel out: nowhere; at its last frame, which takes the source as just made;
// or at its first, which becomes a copy of the source.
enum class Skip { None, Last, FirstCopiesSource };

// A plain procedure: its move and stripes, its direction, the frames first + from .. last + to it walks and
// where it leaves the kernel out.
struct PlainRow {
    Move move;
    Axis axis;
    Direction direction;
    int32_t from, to;
    Skip skip;
};

// To moves the source in over the frame: the source is fetched and painted anew every frame (and "Primary
// Color" painted only then); vertical stripes are moved into it, which is written, horizontal ones into the
// frame, the source only read ("Swap" where the host holds it). From moves the frame in over the source, made
// once, and writes the frame. The frame is taken from the host.
template <PlainRow Row>
void plainRun(const PlainCall& call) {
    constexpr bool to = Row.direction == To;
    // horizontal stripes are moved into the frame, so only vertical ones write the source
    constexpr bool intoSource = to && Row.axis == Axis::V;
    PlainFrameDescription d = stripes::plainFrame();
    d.renew = to ? Renewal::Remade : Renewal::None;
    d.readsSourceOnly = !intoSource;
    if (to) d.colour = ColourPlanes::IntoSwapCopyAfterLock;
    d.read = FrameRead::Take;  // the step reads nothing of the host's picture
    d.visitFrom = Row.from;
    d.visitTo = Row.to;
    runPlainTransition(d, call, [&call](PlainStep& s) {
        if (Row.skip == Skip::FirstCopiesSource && s.i == s.first) {
            s.frame = *s.source;
        } else if (Row.skip == Skip::Last && s.i == s.last) {
            return to ? Written::Source : Written::Frame;
        } else if (to && !intoSource) {
            moveStripesInto(Row.move, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H, call.snapshot);
            return Written::Frame;
        } else {
            moveStripes(Row.move, Row.axis, to ? *s.source : s.frame, to ? s.frame : *s.source, s.i - s.first, s.span,
                        s.W, s.H, call.snapshot);
        }
        return to ? Written::Source : Written::Frame;
    });
}

// A stored procedure: its move and stripes, its direction, and whether the kernel runs at the overlap's last
// frame (where it would leave the picture moved in as it is).
struct StoredRow {
    Move move;
    Axis axis;
    Direction direction;
    bool mixesLast;
};

// To moves the stored frame in over the frame and writes the stored frame; From the frame over the stored
// frame, and writes the frame.
template <StoredRow Row>
void storedRun(const StoredCall& call) {
    constexpr bool to = Row.direction == To;
    StoredFrameDescription d;
    d.read = FrameRead::Take;
    d.bounds = stripes::kBounds;
    d.rereadSizeAfterLock = true;
    runStoredTransition(d, Row.direction, call, [&call](StoredStep& s) {
        if (!Row.mixesLast && s.j == s.n) return to ? Written::Source : Written::Frame;
        if (to && Row.axis == Axis::H) {
            moveStripesInto(Row.move, s.frame, s.stored, s.j, s.n, s.W, s.H, call.snapshot);
            return Written::Frame;
        }
        moveStripes(Row.move, Row.axis, to ? s.stored : s.frame, to ? s.frame : s.stored, s.j, s.n, s.W, s.H,
                    call.snapshot);
        return to ? Written::Source : Written::Frame;
    });
}

}  // namespace

// Push To leaves frame first alone and writes the source as made into frame last; the vertical From copies
// the source into frame first and stops before frame last, the horizontal one moves every frame.
constinit const PlainProcedure PushHStripesTo = plainRun<PlainRow{Move::Push, Axis::H, To, 1, 0, Skip::Last}>;
constinit const PlainProcedure PushVStripesTo = plainRun<PlainRow{Move::Push, Axis::V, To, 1, 0, Skip::Last}>;
constinit const PlainProcedure PushHStripesFrom = plainRun<PlainRow{Move::Push, Axis::H, From, 0, 0, Skip::None}>;
constinit const PlainProcedure PushVStripesFrom =
    plainRun<PlainRow{Move::Push, Axis::V, From, 0, -1, Skip::FirstCopiesSource}>;
constinit const StoredProcedure PushHStripes2Stored = storedRun<StoredRow{Move::Push, Axis::H, To, false}>;
constinit const StoredProcedure PushVStripes2Stored = storedRun<StoredRow{Move::Push, Axis::V, To, false}>;
constinit const StoredProcedure PushHStripesFromStored = storedRun<StoredRow{Move::Push, Axis::H, From, false}>;
constinit const StoredProcedure PushVStripesFromStored = storedRun<StoredRow{Move::Push, Axis::V, From, false}>;

// Slides move every frame of the range, both ends included.
constinit const PlainProcedure SlideHStripesTo = plainRun<PlainRow{Move::Slide, Axis::H, To, 0, 0, Skip::None}>;
constinit const PlainProcedure SlideVStripesTo = plainRun<PlainRow{Move::Slide, Axis::V, To, 0, 0, Skip::None}>;
constinit const PlainProcedure SlideHStripesFrom = plainRun<PlainRow{Move::Slide, Axis::H, From, 0, 0, Skip::None}>;
constinit const PlainProcedure SlideVStripesFrom = plainRun<PlainRow{Move::Slide, Axis::V, From, 0, 0, Skip::None}>;
constinit const StoredProcedure SlideHStripes2Stored = storedRun<StoredRow{Move::Slide, Axis::H, To, true}>;
constinit const StoredProcedure SlideVStripes2Stored = storedRun<StoredRow{Move::Slide, Axis::V, To, true}>;
constinit const StoredProcedure SlideHStripesFromStored = storedRun<StoredRow{Move::Slide, Axis::H, From, true}>;
constinit const StoredProcedure SlideVStripesFromStored = storedRun<StoredRow{Move::Slide, Axis::V, From, true}>;

DialogDescription frmPushStripes::description() {
    return stripes::dialog({"frmPushStripes", "Lumvane-Push Stripes", 3555, sourceListShort(),
                            {"Horizontal Stripes", "Vertical Stripes"}, 120, 90, 5},
                           {
                               {"PushHStripesTo", To, 0, PushHStripesTo},
                               {"PushHStripes2Stored", To, 0, PushHStripes2Stored},
                               {"PushHStripesFrom", From, 0, PushHStripesFrom},
                               {"PushHStripesFromStored", From, 0, PushHStripesFromStored},
                               {"PushVStripesTo", To, 1, PushVStripesTo},
                               {"PushVStripes2Stored", To, 1, PushVStripes2Stored},
                               {"PushVStripesFrom", From, 1, PushVStripesFrom},
                               {"PushVStripesFromStored", From, 1, PushVStripesFromStored},
                           });
}

DialogDescription frmSlideStripes::description() {
    return stripes::dialog({"frmSlideStripes", "Lumvane-Slide Stripes", 3465, sourceListShort(),
                            {"Horizontal Stripes", "Vertical Stripes"}, 0, 0, std::nullopt},
                           {
                               {"SlideHStripesTo", To, 0, SlideHStripesTo},
                               {"SlideHStripes2Stored", To, 0, SlideHStripes2Stored},
                               {"SlideHStripesFrom", From, 0, SlideHStripesFrom},
                               {"SlideHStripesFromStored", From, 0, SlideHStripesFromStored},
                               {"SlideVStripesTo", To, 1, SlideVStripesTo},
                               {"SlideVStripes2Stored", To, 1, SlideVStripes2Stored},
                               {"SlideVStripesFrom", From, 1, SlideVStripesFrom},
                               {"SlideVStripesFromStored", From, 1, SlideVStripesFromStored},
                           });
}

frmPushStripes::frmPushStripes()
    : EffectDialog(description()), cboStripeOptions(sourceList), optDirection(kindOptions) {
    Form_Load();
}

frmSlideStripes::frmSlideStripes()
    : EffectDialog(description()), cboStripeOptions(sourceList), optDirection(kindOptions) {
    Form_Load();
}

}  // namespace lv
