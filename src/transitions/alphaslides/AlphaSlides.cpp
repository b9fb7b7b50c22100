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

// The steps read the host's alpha plane but nothing of its picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// The alpha transitions' stored walk, but that "Slide Out To Top" brings the animation out of a stored one without
// first going to the frame the inserts lead up to; nothing depends on that move.
constexpr StoredWalk storedWalk(int kind) {
    StoredWalk walk = kAlphaWalk;
    walk.toFirstBeforeInsert = kind != 5;
    return walk;
}

// One frame at step j of n. The moving picture, displaced, is mixed over the one beneath through frame i's alpha
// plane displaced with it: the moving picture shows where the alpha it carries is 255, the picture beneath as it
// was where that alpha is 0 and wherever nothing moved. One pass: over the part the moving picture covers, into the
// frame itself, where the source comes in over it; over the whole picture where the frame moves, the source with
// the frame mixed over it composed in spare planes, which then trade places with the frame's (spare keeps planes
// of the picture's size from frame to frame). The result is written as the frame.
WrittenBack alphaSlideStep(const SlideKind& k, Direction d, Step& s, RgbPlanes& spare) {
    const ColorPlane& A = s.host.viewAlpha();
    RgbPlanes& frame = s.frame;
    const RgbPlanes& source = *s.source;
    const int32_t j = s.j, n = s.n, W = s.W, H = s.H;
    const int32_t D = k.axis == overlay::Axis::Width ? W : H;
    const int32_t offset = overlay::offset(slides::travel(k.motion), j, n, D);
    const int32_t e = offset >= D ? D + 1 : std::max(offset, 0);  // the whole axis from D on
    // the moving picture's pixel that lands on (x, y) lies at (x + dx, y + dy)
    const int32_t dx = k.code == 1 ? e : (k.code == 2 ? -e : 0), dy = k.code == 3 ? e : (k.code == 4 ? -e : 0);
    if (slides::beneath(k.motion, d) == Picture::Frame) {  // the source moves over frame i
        kern::LumvaneAlphaMixBox(frame.R.data(), frame.G.data(), frame.B.data(), source.R.data(), source.G.data(),
                                 source.B.data(), A.data(), W, H, 0, 0, W, H, dx, dy);
        return WrittenBack::FramePlanes;
    }
    // frame i moves over the source
    if (!spare.R.sameSize(frame.R)) spare = RgbPlanes(W, H);
    kern::LumvaneAlphaMixBoxInto(spare.R.data(), spare.G.data(), spare.B.data(), source.R.data(), source.G.data(),
                                 source.B.data(), frame.R.data(), frame.G.data(), frame.B.data(), A.data(), W, H, 0,
                                 0, W, H, dx, dy);
    std::swap(frame, spare);
    return WrittenBack::FramePlanes;
}

template <int K, Direction D>
void plainAlphaSlide(const PlainCall& call) {
    const PlainFrameDescription d = overlay::plainFrame({.read = kFrames});
    RgbPlanes spare;
    runPlainTransition(d, call, [&spare](Step& s) { return alphaSlideStep(kKinds[K], D, s, spare); });
}

// Every frame of the range is composed, both ends included; appended and inserted frames are not.
template <int K, Direction D>
void storedAlphaSlide(const StoredCall& call) {
    const StoredFrameDescription d{.bounds = kAlphaBounds, .walk = storedWalk(K), .read = kFrames};
    RgbPlanes spare;
    runStoredTransition(d, D, call, [&spare](Step& s) { return alphaSlideStep(kKinds[K], D, s, spare); });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_ALPHA_SLIDE_PROCEDURES)

DialogDescription frmAlphaSlides::description() {
    return slides::slideDialog({.formName = "frmAlphaSlides",
                                .caption = "Lumvane-Alpha Slides",
                                .stored = kAlphaBounds,
                                .dispatch = LV_PROCEDURE_ROWS(LV_ALPHA_SLIDE_PROCEDURES)});
}

frmAlphaSlides::frmAlphaSlides()
    : EffectDialog(description()), cboSlideOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
