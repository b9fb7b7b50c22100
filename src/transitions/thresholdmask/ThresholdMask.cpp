#include "transitions/thresholdmask/ThresholdMask.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/thresholdmask/ThresholdLevel.h"

namespace lv {

namespace {

using enum Direction;
using thresholdmask::level;

// The steps read the host's alpha plane but nothing of its picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

void negative(ColorPlane& A) { kern::Negative(A.data(), A.data(), A.data(), A.W, A.H); }

// dst takes src where the mask is below the level.
void mixBelow(RgbPlanes& dst, const RgbPlanes& src, const ColorPlane& A, int32_t lvl, int32_t W, int32_t H) {
    kern::AlphaMixThresh(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), A.data(),
                         lvl, W, H);
}

// Every frame reads the alpha plane afresh (To inverts it), thresholds it and shows the source where it is
// high. To falls from 255 at the first frame to 0 at the last, From rises from 0; the run ends on the first
// frame with the progress bar cleared, and no status display to close. The threshold and the mix are one pass
// over the frame, which is taken from the host: where the inverted alpha 255 - a is at least the level, a lies
// below 256 less it.
template <Direction D, bool Colour>
void plainThreshold(const PlainCall& call) {
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .bracket = kProgressBarBracket,
                                  .colour = ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::OnFrame,  // no filter source here
                                  .read = kFrames};
    const PlainCall own{call.first, call.last, Colour ? kPrimaryColor : kSwap, call.snapshot};
    auto step = [](Step& s) {
        const int32_t lvl = D == To ? level(s.n - s.j, s.n) : level(s.j, s.n);
        const ColorPlane& A = s.host.viewAlpha();
        const RgbPlanes& S = *s.source;
        RgbPlanes& F = s.frame;
        if (D == To)
            kern::AlphaMixThresh(F.R.data(), F.G.data(), F.B.data(), S.R.data(), S.G.data(), S.B.data(), A.data(),
                                 256 - lvl, s.W, s.H);
        else
            kern::LumvaneTakeAtLeast(F.R.data(), F.G.data(), F.B.data(), S.R.data(), S.G.data(), S.B.data(), A.data(),
                                     lvl, s.W, s.H);
        return WrittenBack::FramePlanes;
    };
    runPlainTransition(d, own,
                       PlainWork{.step = step, .afterFrames = [](HostObject& host, int32_t first) {
                                     host.Quo_GotoFrame(first);  // the run ends on its first frame
                                 }});
}

// The alpha plane of the picture current at the start serves every frame, not inverted: the stored frames
// show first where it is lowest; the last frame of the animation becomes its stored frame whole.
void thresholdToStored(const StoredCall& call) {
    HostObject host;
    const ColorPlane A = host.Quo_GetABuffer();  // read even when the slot turns out empty
    const StoredFrameDescription d{.read = kFrames};
    runStoredTransition(d, To, call, [&A](Step& s) {
        if (s.j == s.n) return WrittenBack::SourcePlanes;
        mixBelow(s.frame, *s.source, A, level(s.j, s.n), s.W, s.H);
        return WrittenBack::FramePlanes;
    });
}

// The alpha plane is read once the stored head is inserted, and inverted: the frames come back first where
// it is highest; the last mixed frame is the animation's own, unchanged.
void thresholdFromStored(const StoredCall& call) {
    ColorPlane A;
    const StoredFrameDescription d{.walk = kFromFrameZeroWalk,
                                   .read = kFrames,
                                   .prepare = [&A](HostObject& host, const StoredCounts&) {
                                       A = host.Quo_GetABuffer();
                                       negative(A);
                                       return true;
                                   }};
    runStoredTransition(d, From, call, [&A](Step& s) {
        if (s.j == s.n) return WrittenBack::FramePlanes;
        mixBelow(*s.source, s.frame, A, level(s.j, s.n), s.W, s.H);
        return WrittenBack::SourcePlanes;
    });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_THRESHOLD_PROCEDURES)

DialogDescription frmThresholdMask::description() {
    const QString sourceList = QStringLiteral("cboThreshold");
    using enum ApplyStep;
    return {.frame = {.formName = "frmThresholdMask",
                      .caption = "Lumvane-Threshold Mask Transition",
                      .clientWidth = 4680,
                      .clientHeight = 3675,
                      .layout = transitionLayout(sourceList, 2400,
                                                 {{"Label3", "**Requires an active Alpha Channel to use Threshold "
                                                             "filter on**",
                                                   120, 1200, 4455, 495}}),
                      // "Apply" remembers no frame: the run's last frame stays current, the host only refreshed.
                      .apply = replaced(replaced(transitionApply({.offerRenewsSourceMode = false}), Remember, {}),
                                        ReturnAndRefresh, {RefreshOnly})},
            .sourceListName = sourceList,
            .sources = sourceListShort(),
            .emptyMessage = QStringLiteral("Slot Empty."),
            .dispatch = LV_PROCEDURE_ROWS(LV_THRESHOLD_PROCEDURES)};
}

frmThresholdMask::frmThresholdMask() : EffectDialog(description()), cboThreshold(sourceList), Label3(new QLabel(this)) {
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Form_Load();
}

// Leaving the source list for another control renews the source mode, as choosing a source does; a slot that
// cannot be read is left to "Apply" to tell, the press on it being what moves the focus.
void frmThresholdMask::sourceList_Validate() { renewSourceMode(); }

}  // namespace lv
