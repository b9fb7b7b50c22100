#include "transitions/alphawipes/AlphaWipes.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/wipes/WipeGeometry.h"
#include "transitions/wipes/Wipes.h"

namespace lv {

namespace {

using enum Direction;
using wipes::Side;

// The source becomes the masked source: the frame's alpha plane, inverted, mixes the frame into it, so the
// source stays where the alpha is 255 and the frame shows where it is 0. The host's alpha is only read.
void maskWithAlpha(HostObject& host, RgbPlanes& source, const RgbPlanes& frame, int32_t W, int32_t H) {
    ColorPlane A = host.Quo_GetABuffer();
    kern::Negative(A.data(), A.data(), A.data(), W, H);
    kern::AlphaMix(source.R.data(), source.G.data(), source.B.data(), frame.R.data(), frame.G.data(),
                   frame.B.data(), A.data(), W, H);
}

// Right and Top To box frame first too (column 0, row H); Left and Bottom To leave it unvisited; From boxes
// every frame. "Swap" and "Primary Color" start every frame as they were made: carried over, the masked
// source of one frame would drift toward the frames wherever the alpha lies between 0 and 255.
template <Side S, Direction D>
void plainAlphaWipe(const PlainCall& call) {
    PlainFrameDescription frame;
    frame.range = RangeFrom::DialogIndices;
    frame.progress = Progress::Absolute;
    frame.renew = Renewal::KeptCopy;
    frame.visitFrom = (D == To && (S == Side::Left || S == Side::Bottom)) ? 1 : 0;
    runPlainTransition(frame, call, [](PlainStep& s) {
        if (s.source) {
            maskWithAlpha(s.host, *s.source, s.frame, s.W, s.H);
            wipes::boxStep(S, D, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H);
        }
        return D == To ? Written::Frame : Written::Source;
    });
}

// Every mixed frame is masked and boxed, the first included; appended and inserted frames are not.
template <Side S, Direction D>
void storedAlphaWipe(const StoredCall& call) {
    runStoredTransition(alphaStoredSteps(), D, call, [](StoredStep& s) {
        maskWithAlpha(s.host, s.stored, s.frame, s.W, s.H);
        wipes::boxStep(S, D, s.frame, s.stored, s.j, s.n, s.W, s.H);
        return D == To ? Written::Frame : Written::Source;
    });
}

}  // namespace

constinit const PlainProcedure AWipe2RightTo = plainAlphaWipe<Side::Right, To>;
constinit const PlainProcedure AWipe2LeftTo = plainAlphaWipe<Side::Left, To>;
constinit const PlainProcedure AWipe2BottomTo = plainAlphaWipe<Side::Bottom, To>;
constinit const PlainProcedure AWipe2TopTo = plainAlphaWipe<Side::Top, To>;
constinit const PlainProcedure AWipe2RightFrom = plainAlphaWipe<Side::Right, From>;
constinit const PlainProcedure AWipe2LeftFrom = plainAlphaWipe<Side::Left, From>;
constinit const PlainProcedure AWipe2BottomFrom = plainAlphaWipe<Side::Bottom, From>;
constinit const PlainProcedure AWipe2TopFrom = plainAlphaWipe<Side::Top, From>;
constinit const StoredProcedure AWipe2RightToStored = storedAlphaWipe<Side::Right, To>;
constinit const StoredProcedure AWipe2LeftToStored = storedAlphaWipe<Side::Left, To>;
constinit const StoredProcedure AWipe2BottomToStored = storedAlphaWipe<Side::Bottom, To>;
constinit const StoredProcedure AWipe2TopToStored = storedAlphaWipe<Side::Top, To>;
constinit const StoredProcedure AWipe2RightFromStored = storedAlphaWipe<Side::Right, From>;
constinit const StoredProcedure AWipe2LeftFromStored = storedAlphaWipe<Side::Left, From>;
constinit const StoredProcedure AWipe2BottomFromStored = storedAlphaWipe<Side::Bottom, From>;
constinit const StoredProcedure AWipe2TopFromStored = storedAlphaWipe<Side::Top, From>;

DialogDescription frmAlphaWipes::description() {
    DialogDescription d = frmWipes::description();
    d.formName = QStringLiteral("frmAlphaWipes");
    d.caption = QStringLiteral("Lumvane-Alpha Wipes (Requires Alpha Channel)");
    d.stored = alphaStoredSteps().bounds;
    // In the order the dialog tests its blocks: Right, Left, Top (index 3), Bottom (index 2).
    d.dispatch = {
        {"AWipe2RightTo", To, 0, AWipe2RightTo},         {"AWipe2RightToStored", To, 0, AWipe2RightToStored},
        {"AWipe2RightFrom", From, 0, AWipe2RightFrom},   {"AWipe2RightFromStored", From, 0, AWipe2RightFromStored},
        {"AWipe2LeftTo", To, 1, AWipe2LeftTo},           {"AWipe2LeftToStored", To, 1, AWipe2LeftToStored},
        {"AWipe2LeftFrom", From, 1, AWipe2LeftFrom},     {"AWipe2LeftFromStored", From, 1, AWipe2LeftFromStored},
        {"AWipe2TopTo", To, 3, AWipe2TopTo},             {"AWipe2TopToStored", To, 3, AWipe2TopToStored},
        {"AWipe2TopFrom", From, 3, AWipe2TopFrom},       {"AWipe2TopFromStored", From, 3, AWipe2TopFromStored},
        {"AWipe2BottomTo", To, 2, AWipe2BottomTo},       {"AWipe2BottomToStored", To, 2, AWipe2BottomToStored},
        {"AWipe2BottomFrom", From, 2, AWipe2BottomFrom}, {"AWipe2BottomFromStored", From, 2, AWipe2BottomFromStored},
    };
    return d;
}

frmAlphaWipes::frmAlphaWipes() : EffectDialog(description()), cboWipeOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
