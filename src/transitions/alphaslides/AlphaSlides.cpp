#include "transitions/alphaslides/AlphaSlides.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/slides/Overlay.h"
#include "transitions/slides/SlideKinds.h"
#include "transitions/slides/Slides.h"

#include <algorithm>
#include <utility>

namespace lv {

namespace {

using enum Direction;
using overlay::Picture;
using slides::kKinds;
using slides::SlideKind;

// "Slide Out To Top" brings the animation out of a stored one without first going to the frame the inserts
// lead up to; nothing depends on that move.
constexpr int kInsertsWithoutMove = 5;

// One frame at step j of n. The moving picture, displaced, is mixed over the one beneath through frame i's alpha
// plane displaced with it: the moving picture shows where the alpha it carries is 255, the picture beneath as it
// was where that alpha is 0 and wherever nothing moved. One pass over the part the moving picture covers: into the
// frame itself where the source comes in over it, into a copy of the source where the frame moves. The result is
// written as the frame.
Written alphaSlideStep(const SlideKind& k, Direction d, HostObject& host, RgbPlanes& frame, const RgbPlanes& source,
                       int32_t j, int32_t n, int32_t W, int32_t H) {
    const ColorPlane& A = host.viewAlpha();
    const int32_t D = k.axis == overlay::Axis::Width ? W : H;
    const int32_t offset = overlay::offset(slides::travel(k.motion), j, n, D);
    const int32_t e = offset >= D ? D + 1 : std::max(offset, 0);  // the whole axis from D on
    // the moving picture's pixel that lands on (x, y) lies at (x + dx, y + dy)
    const int32_t dx = k.code == 1 ? e : (k.code == 2 ? -e : 0), dy = k.code == 3 ? e : (k.code == 4 ? -e : 0);
    auto mixOver = [&](RgbPlanes& beneath, const RgbPlanes& moving) {
        kern::LumvaneAlphaMixBox(beneath.R.data(), beneath.G.data(), beneath.B.data(), moving.R.data(),
                                 moving.G.data(), moving.B.data(), A.data(), W, H, 0, 0, W, H, dx, dy);
    };
    if (slides::beneath(k.motion, d) == Picture::Frame) {  // the source moves over frame i
        mixOver(frame, source);
    } else {  // frame i moves over a copy of the source
        RgbPlanes work = source;
        mixOver(work, frame);
        frame = std::move(work);
    }
    return Written::Frame;
}

template <int K, Direction D>
void plainAlphaSlide(const PlainCall& call) {
    PlainFrameDescription d = overlay::plainFrame();
    d.read = FrameRead::Take;  // the step reads nothing of the host's picture
    runPlainTransition(d, call, [](PlainStep& s) {
        return alphaSlideStep(kKinds[K], D, s.host, s.frame, *s.source, s.i - s.first, s.span, s.W, s.H);
    });
}

// Every frame of the range is composed, both ends included; appended and inserted frames are not.
template <int K, Direction D>
void storedAlphaSlide(const StoredCall& call) {
    StoredFrameDescription steps = alphaStoredSteps();
    steps.gotoFirstBeforeInsert = !(K == kInsertsWithoutMove && D == From);
    steps.read = FrameRead::Take;
    runStoredTransition(steps, D, call, [](StoredStep& s) {
        return alphaSlideStep(kKinds[K], D, s.host, s.frame, s.stored, s.j, s.n, s.W, s.H);
    });
}

}  // namespace

constinit const PlainProcedure ASlideInFromLeftTo = plainAlphaSlide<0, To>;
constinit const PlainProcedure ASlideOut2LeftTo = plainAlphaSlide<1, To>;
constinit const PlainProcedure ASlideInFromRightTo = plainAlphaSlide<2, To>;
constinit const PlainProcedure ASlideOut2RightTo = plainAlphaSlide<3, To>;
constinit const PlainProcedure ASlideInFromTopTo = plainAlphaSlide<4, To>;
constinit const PlainProcedure ASlideOut2TopTo = plainAlphaSlide<5, To>;
constinit const PlainProcedure ASlideInFromBottomTo = plainAlphaSlide<6, To>;
constinit const PlainProcedure ASlideOut2BottomTo = plainAlphaSlide<7, To>;
constinit const PlainProcedure ASlideInFromLeftFrom = plainAlphaSlide<0, From>;
constinit const PlainProcedure ASlideOut2LeftFrom = plainAlphaSlide<1, From>;
constinit const PlainProcedure ASlideInFromRightFrom = plainAlphaSlide<2, From>;
constinit const PlainProcedure ASlideOut2RightFrom = plainAlphaSlide<3, From>;
constinit const PlainProcedure ASlideInFromTopFrom = plainAlphaSlide<4, From>;
constinit const PlainProcedure ASlideOut2TopFrom = plainAlphaSlide<5, From>;
constinit const PlainProcedure ASlideInFromBottomFrom = plainAlphaSlide<6, From>;
constinit const PlainProcedure ASlideOut2BottomFrom = plainAlphaSlide<7, From>;
constinit const StoredProcedure ASlideInFromLeft2Stored = storedAlphaSlide<0, To>;
constinit const StoredProcedure ASlideOut2Left2Stored = storedAlphaSlide<1, To>;
constinit const StoredProcedure ASlideInFromRight2Stored = storedAlphaSlide<2, To>;
constinit const StoredProcedure ASlideOut2Right2Stored = storedAlphaSlide<3, To>;
constinit const StoredProcedure ASlideInFromTop2Stored = storedAlphaSlide<4, To>;
constinit const StoredProcedure ASlideOut2Top2Stored = storedAlphaSlide<5, To>;
constinit const StoredProcedure ASlideInFromBottom2Stored = storedAlphaSlide<6, To>;
constinit const StoredProcedure ASlideOut2Bottom2Stored = storedAlphaSlide<7, To>;
constinit const StoredProcedure ASlideInFromLeftFromStored = storedAlphaSlide<0, From>;
constinit const StoredProcedure ASlideOut2LeftFromStored = storedAlphaSlide<1, From>;
constinit const StoredProcedure ASlideInFromRightFromStored = storedAlphaSlide<2, From>;
constinit const StoredProcedure ASlideOut2RightFromStored = storedAlphaSlide<3, From>;
constinit const StoredProcedure ASlideInFromTopFromStored = storedAlphaSlide<4, From>;
constinit const StoredProcedure ASlideOut2TopFromStored = storedAlphaSlide<5, From>;
constinit const StoredProcedure ASlideInFromBottomFromStored = storedAlphaSlide<6, From>;
constinit const StoredProcedure ASlideOut2BottomFromStored = storedAlphaSlide<7, From>;

DialogDescription frmAlphaSlides::description() {
    DialogDescription d = frmSlides::description();
    d.formName = QStringLiteral("frmAlphaSlides");
    d.caption = QStringLiteral("Lumvane-Alpha Slides");
    d.stored = alphaStoredSteps().bounds;
    // In the order the dialog tests its blocks: each kind To, then From.
    d.dispatch = {
        {"ASlideInFromLeftTo", To, 0, ASlideInFromLeftTo},
        {"ASlideInFromLeft2Stored", To, 0, ASlideInFromLeft2Stored},
        {"ASlideInFromLeftFrom", From, 0, ASlideInFromLeftFrom},
        {"ASlideInFromLeftFromStored", From, 0, ASlideInFromLeftFromStored},
        {"ASlideOut2LeftTo", To, 1, ASlideOut2LeftTo},
        {"ASlideOut2Left2Stored", To, 1, ASlideOut2Left2Stored},
        {"ASlideOut2LeftFrom", From, 1, ASlideOut2LeftFrom},
        {"ASlideOut2LeftFromStored", From, 1, ASlideOut2LeftFromStored},
        {"ASlideInFromRightTo", To, 2, ASlideInFromRightTo},
        {"ASlideInFromRight2Stored", To, 2, ASlideInFromRight2Stored},
        {"ASlideInFromRightFrom", From, 2, ASlideInFromRightFrom},
        {"ASlideInFromRightFromStored", From, 2, ASlideInFromRightFromStored},
        {"ASlideOut2RightTo", To, 3, ASlideOut2RightTo},
        {"ASlideOut2Right2Stored", To, 3, ASlideOut2Right2Stored},
        {"ASlideOut2RightFrom", From, 3, ASlideOut2RightFrom},
        {"ASlideOut2RightFromStored", From, 3, ASlideOut2RightFromStored},
        {"ASlideInFromTopTo", To, 4, ASlideInFromTopTo},
        {"ASlideInFromTop2Stored", To, 4, ASlideInFromTop2Stored},
        {"ASlideInFromTopFrom", From, 4, ASlideInFromTopFrom},
        {"ASlideInFromTopFromStored", From, 4, ASlideInFromTopFromStored},
        {"ASlideOut2TopTo", To, 5, ASlideOut2TopTo},
        {"ASlideOut2Top2Stored", To, 5, ASlideOut2Top2Stored},
        {"ASlideOut2TopFrom", From, 5, ASlideOut2TopFrom},
        {"ASlideOut2TopFromStored", From, 5, ASlideOut2TopFromStored},
        {"ASlideInFromBottomTo", To, 6, ASlideInFromBottomTo},
        {"ASlideInFromBottom2Stored", To, 6, ASlideInFromBottom2Stored},
        {"ASlideInFromBottomFrom", From, 6, ASlideInFromBottomFrom},
        {"ASlideInFromBottomFromStored", From, 6, ASlideInFromBottomFromStored},
        {"ASlideOut2BottomTo", To, 7, ASlideOut2BottomTo},
        {"ASlideOut2Bottom2Stored", To, 7, ASlideOut2Bottom2Stored},
        {"ASlideOut2BottomFrom", From, 7, ASlideOut2BottomFrom},
        {"ASlideOut2BottomFromStored", From, 7, ASlideOut2BottomFromStored},
    };
    return d;
}

frmAlphaSlides::frmAlphaSlides()
    : EffectDialog(description()), cboSlideOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
