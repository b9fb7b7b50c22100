#include "transitions/stripes/Stripes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/stripes/StripeFrame.h"
#include "transitions/stripes/StripePosition.h"

namespace lv {

namespace {

using enum Direction;

enum class Kind { Horizontal, Vertical, Weave };

// The steps read nothing of the host's picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// StripeMix writes a in place and only reads b; code 1 lays horizontal stripes over the width, 2 vertical
// stripes over the height.
void stripeMix(RgbPlanes& a, const RgbPlanes& b, int32_t W, int32_t H, int32_t size, int32_t position, int32_t code) {
    kern::StripeMix(a.R.data(), a.G.data(), a.B.data(), b.R.data(), b.G.data(), b.B.data(), W, H, size, position,
                    code);
}

// The kind's call or calls at step n of span, b laid over a; a weave lays the vertical stripes first, both
// at the same share.
template <Kind K>
void mixStripes(RgbPlanes& a, const RgbPlanes& b, int32_t n, int32_t span, int32_t W, int32_t H,
                const RunSnapshot& sizes) {
    if (K != Kind::Horizontal) stripeMix(a, b, W, H, stripeSize(sizes, false), stripes::position(n, span, H), 2);
    if (K != Kind::Vertical) stripeMix(a, b, W, H, stripeSize(sizes, true), stripes::position(n, span, W), 1);
}

// Locked first, the range from the dialog's lists; the swap copied whatever the text, "Primary Color" painted
// into the copy, a filter made on a copy of the frame in hand. To lays the source over frames first + 1 .. last;
// From lays frames first .. last - 1 over the source, which starts every frame as it was made.
template <Kind K, Direction D>
void plainStripes(const PlainCall& call) {
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .colour = ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::CopyOfFrame,
                                  .read = kFrames,
                                  .renew = D == From ? Renewal::KeptCopy : Renewal::None,
                                  .visitFrom = D == To ? 1 : 0,
                                  .visitTo = D == From ? -1 : 0};
    runPlainTransition(d, call, [&call](Step& s) {
        if (D == To) mixStripes<K>(s.frame, *s.source, s.j, s.n, s.W, s.H, call.snapshot);
        else mixStripes<K>(*s.source, s.frame, s.j, s.n, s.W, s.H, call.snapshot);
        return D == To ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    });
}

// The first mixed frame keeps its picture (To: the frame, From: the stored frame), unmixed.
template <Kind K, Direction D>
void storedStripes(const StoredCall& call) {
    const StoredFrameDescription d{.walk = kResizedWalk, .read = kFrames};
    runStoredTransition(d, D, call, [&call](Step& s) {
        if (s.j > 0) {
            if (D == To) mixStripes<K>(s.frame, *s.source, s.j, s.n, s.W, s.H, call.snapshot);
            else mixStripes<K>(*s.source, s.frame, s.j, s.n, s.W, s.H, call.snapshot);
        }
        return D == To ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_STRIPE_PROCEDURES)

DialogDescription frmStripes::description() {
    return stripes::dialog({.formName = "frmStripes",
                                    .caption = "Lumvane-Stripes/Weaves",
                                    .clientHeight = 3465,
                                    .sources = sourceListFull(),
                                    .kinds = {"Horizontal Stripes", "Vertical Stripes", " Weaves"},
                                    .dispatch = LV_PROCEDURE_ROWS(LV_STRIPE_PROCEDURES)});
}

frmStripes::frmStripes() : StripeDialog(description()) { Form_Load(); }

}  // namespace lv
