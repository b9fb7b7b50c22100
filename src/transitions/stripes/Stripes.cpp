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
    if (K != Kind::Horizontal) stripeMix(a, b, W, H, sizes.vSize, stripes::position(n, span, H), 2);
    if (K != Kind::Vertical) stripeMix(a, b, W, H, sizes.hSize, stripes::position(n, span, W), 1);
}

// To lays the source over frames first + 1 .. last; From lays frames first .. last - 1 over the source, which
// starts every frame as it was made.
template <Kind K, Direction D>
void plainStripes(const PlainCall& call) {
    PlainFrameDescription d = stripes::plainFrame();
    d.renew = D == From ? Renewal::KeptCopy : Renewal::None;
    d.read = FrameRead::Take;  // the step reads nothing of the host's picture
    d.visitFrom = D == To ? 1 : 0;
    d.visitTo = D == From ? -1 : 0;
    runPlainTransition(d, call, [&call](PlainStep& s) {
        const int32_t n = s.i - s.first;
        if (D == To) mixStripes<K>(s.frame, *s.source, n, s.span, s.W, s.H, call.snapshot);
        else mixStripes<K>(*s.source, s.frame, n, s.span, s.W, s.H, call.snapshot);
        return D == To ? Written::Frame : Written::Source;
    });
}

// The first mixed frame keeps its picture (To: the frame, From: the stored frame), unmixed.
template <Kind K, Direction D>
void storedStripes(const StoredCall& call) {
    StoredFrameDescription d;
    d.read = FrameRead::Take;
    d.bounds = stripes::kBounds;
    d.rereadSizeAfterLock = true;
    runStoredTransition(d, D, call, [&call](StoredStep& s) {
        if (s.j > 0) {
            if (D == To) mixStripes<K>(s.frame, s.stored, s.j, s.n, s.W, s.H, call.snapshot);
            else mixStripes<K>(s.stored, s.frame, s.j, s.n, s.W, s.H, call.snapshot);
        }
        return D == To ? Written::Frame : Written::Source;
    });
}

}  // namespace

constinit const PlainProcedure HStripesTo = plainStripes<Kind::Horizontal, To>;
constinit const PlainProcedure VStripesTo = plainStripes<Kind::Vertical, To>;
constinit const PlainProcedure WeaveTo = plainStripes<Kind::Weave, To>;
constinit const PlainProcedure HStripesFrom = plainStripes<Kind::Horizontal, From>;
constinit const PlainProcedure VStripesFrom = plainStripes<Kind::Vertical, From>;
constinit const PlainProcedure WeaveFrom = plainStripes<Kind::Weave, From>;
constinit const StoredProcedure HStripes2Stored = storedStripes<Kind::Horizontal, To>;
constinit const StoredProcedure VStripes2Stored = storedStripes<Kind::Vertical, To>;
constinit const StoredProcedure Weave2Stored = storedStripes<Kind::Weave, To>;
constinit const StoredProcedure HStripesFromStored = storedStripes<Kind::Horizontal, From>;
constinit const StoredProcedure VStripesFromStored = storedStripes<Kind::Vertical, From>;
constinit const StoredProcedure WeaveFromStored = storedStripes<Kind::Weave, From>;

DialogDescription frmStripes::description() {
    return stripes::dialog({"frmStripes", "Lumvane-Stripes/Weaves", 3465, sourceListFull(),
                            {"Horizontal Stripes", "Vertical Stripes", " Weaves"}, 0, 0, std::nullopt},
                           {
                               {"HStripesTo", To, 0, HStripesTo},
                               {"HStripes2Stored", To, 0, HStripes2Stored},
                               {"HStripesFrom", From, 0, HStripesFrom},
                               {"HStripesFromStored", From, 0, HStripesFromStored},
                               {"VStripesTo", To, 1, VStripesTo},
                               {"VStripes2Stored", To, 1, VStripes2Stored},
                               {"VStripesFrom", From, 1, VStripesFrom},
                               {"VStripesFromStored", From, 1, VStripesFromStored},
                               {"WeaveTo", To, 2, WeaveTo},
                               {"Weave2Stored", To, 2, Weave2Stored},
                               {"WeaveFrom", From, 2, WeaveFrom},
                               {"WeaveFromStored", From, 2, WeaveFromStored},
                           });
}

frmStripes::frmStripes()
    : EffectDialog(description()), cboStripeOptions(sourceList), optDirection(kindOptions) {
    Form_Load();
}

}  // namespace lv
