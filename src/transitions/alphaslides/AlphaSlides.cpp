#include "transitions/alphaslides/AlphaSlides.h"

#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/StoredTransition.h"
#include "transitions/common/Overlay.h"
#include "transitions/common/SlideKinds.h"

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
WrittenBack alphaSlideStep(const SlideKind& k, Direction d, HostObject& host, RgbPlanes& frame, const RgbPlanes& source,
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
    return WrittenBack::FramePlanes;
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

LV_DEFINE_PROCEDURES(LV_ALPHA_SLIDE_PROCEDURES)

DialogDescription frmAlphaSlides::description() {
    DialogDescription d = slides::slideDialog(QStringLiteral("frmAlphaSlides"), QStringLiteral("Lumvane-Alpha Slides"));
    d.stored = alphaStoredSteps().bounds;
    d.dispatch = LV_PROCEDURE_ROWS(LV_ALPHA_SLIDE_PROCEDURES);
    return d;
}

frmAlphaSlides::frmAlphaSlides()
    : EffectDialog(description()), cboSlideOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
