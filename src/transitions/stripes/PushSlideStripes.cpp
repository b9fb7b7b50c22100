#include "transitions/stripes/PushSlideStripes.h"

#include "core/FormLayout.h"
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
           stripeSize(sizes, across), stripes::position(n, span, across ? W : H), across ? 1 : 2);
}

// The same picture for horizontal stripes, made in b's planes: in each row b's bytes move on in place (a push) or
// stay (a slide), and a's part comes in beside them; a is only read.
void moveStripesInto(Move move, RgbPlanes& b, const RgbPlanes& a, int32_t n, int32_t span, int32_t W, int32_t H,
                     const RunSnapshot& sizes) {
    const size_t t = static_cast<size_t>(std::max(1, stripeSize(sizes, true) / 2));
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

// The steps read nothing of the host's picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// Where a plain run leaves the kernel out: nowhere; at its last frame, which takes the source as just made;
// or at its first, which becomes a copy of the source.
enum class Skip { None, Last, FirstCopiesSource };

// The frames first + from .. last + to a plain run walks, and where it leaves the kernel out.
struct Walk {
    int32_t from = 0, to = 0;
    Skip skip = Skip::None;
};
// Slides move every frame of the range, both ends included, and so does the horizontal push From.
constexpr Walk kEveryFrame{};
// Push To leaves frame first alone and writes the source as made into frame last.
constexpr Walk kPushTo{.from = 1, .skip = Skip::Last};
// The vertical push From copies the source into frame first and stops before frame last.
constexpr Walk kPushVFrom{.to = -1, .skip = Skip::FirstCopiesSource};

// Locked first, as the stripes, the range from the dialog's lists and a filter made on a copy of the frame in
// hand. To moves the source in over the frame: the source is fetched and painted anew every frame (and "Primary
// Color" painted only then); vertical stripes are moved into it, which is written, horizontal ones into the
// frame, the source only read ("Swap" where the host holds it). From moves the frame in over the source, made
// once, and writes the frame. The frame is taken from the host.
template <Move M, Axis A, Direction D, Walk W>
void plainRun(const PlainCall& call) {
    constexpr bool to = D == To;
    // horizontal stripes are moved into the frame, so only vertical ones write the source
    constexpr bool intoSource = to && A == Axis::V;
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .colour = to ? ColourPlanes::IntoSwapCopyAfterLock : ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::CopyOfFrame,
                                  .read = kFrames,
                                  .renew = to ? Renewal::Remade : Renewal::None,
                                  .readsSourceOnly = !intoSource,
                                  .visitFrom = W.from,
                                  .visitTo = W.to};
    runPlainTransition(d, call, [&call](Step& s) {
        if (W.skip == Skip::FirstCopiesSource && s.i == s.first) {
            s.frame = *s.source;
        } else if (W.skip == Skip::Last && s.i == s.last) {
            return to ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
        } else if (to && !intoSource) {
            moveStripesInto(M, s.frame, *s.source, s.j, s.n, s.W, s.H, call.snapshot);
            return WrittenBack::FramePlanes;
        } else {
            moveStripes(M, A, to ? *s.source : s.frame, to ? s.frame : *s.source, s.j, s.n, s.W, s.H,
                        call.snapshot);
        }
        return to ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
    });
}

// To moves the stored frame in over the frame and writes the stored frame; From the frame over the stored
// frame, and writes the frame. A push leaves the kernel out at the overlap's last frame, where it would
// leave the picture moved in as it is; a slide runs it there too.
template <Move M, Axis A, Direction D>
void storedRun(const StoredCall& call) {
    constexpr bool to = D == To;
    const StoredFrameDescription d{.walk = kResizedWalk, .read = kFrames};
    runStoredTransition(d, D, call, [&call](Step& s) {
        if (M == Move::Push && s.j == s.n) return to ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
        if (to && A == Axis::H) {
            moveStripesInto(M, s.frame, *s.source, s.j, s.n, s.W, s.H, call.snapshot);
            return WrittenBack::FramePlanes;
        }
        moveStripes(M, A, to ? *s.source : s.frame, to ? s.frame : *s.source, s.j, s.n, s.W, s.H, call.snapshot);
        return to ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_PUSH_STRIPE_PROCEDURES)
LV_DEFINE_PROCEDURES(LV_SLIDE_STRIPE_PROCEDURES)

// The push stripe dialog's kind and size rows stand 120 twips lower, its frame lists and buttons 90 lower.
DialogDescription frmPushStripes::description() {
    return stripes::dialog({.formName = "frmPushStripes",
                                    .caption = "Lumvane-Push Stripes",
                                    .clientHeight = 3555,
                                    .sources = sourceListShort(),
                                    .kinds = {"Horizontal Stripes", "Vertical Stripes"},
                                    .kindRowsLower = 120,
                                    .bottomRowsLower = 90,
                                    .dispatch = LV_PROCEDURE_ROWS(LV_PUSH_STRIPE_PROCEDURES)});
}

DialogDescription frmSlideStripes::description() {
    return stripes::dialog({.formName = "frmSlideStripes",
                                    .caption = "Lumvane-Slide Stripes",
                                    .clientHeight = 3465,
                                    .sources = sourceListShort(),
                                    .kinds = {"Horizontal Stripes", "Vertical Stripes"},
                                    .dispatch = LV_PROCEDURE_ROWS(LV_SLIDE_STRIPE_PROCEDURES)});
}

frmPushStripes::frmPushStripes() : StripeDialog(description()) { Form_Load(); }

frmSlideStripes::frmSlideStripes() : StripeDialog(description()) { Form_Load(); }

// The theme lifts the two options to 5 twips above the size labels' tops.
void frmPushStripes::Apply_Theme() {
    StripeDialog::Apply_Theme();
    const std::vector<ControlPlace>& places = description().frame.layout;
    const QString labels[] = {QStringLiteral("lblHSize"), QStringLiteral("lblVSize")};
    for (size_t i = 0; i < 2; ++i) {
        const int top = std::ranges::find(places, labels[i], &ControlPlace::name)->top;
        optDirection[i]->move(optDirection[i]->x(), twips(top - 5));
    }
}

}  // namespace lv
