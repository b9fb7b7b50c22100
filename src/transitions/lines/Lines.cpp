#include "transitions/lines/Lines.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/common/BlindLevel.h"
#include "transitions/lines/LineMask.h"

namespace lv {

namespace {

using enum Direction;
using lines::LineRule;
using enum LineRule;

// The steps read nothing of the host's picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// Step j of n, plain and stored alike. To: the frame takes the source wherever the mask lies below the
// level, and at the last step becomes the source whole (also where the mask is 255); From: the source
// takes the frame the same way. The last step's copy replaces its mix, so the other triple is written.
WrittenBack lineStep(Direction d, const ColorPlane& M, Step& s) {
    const bool to = d == To;
    if (s.j == s.n) return to ? WrittenBack::SourcePlanes : WrittenBack::FramePlanes;
    RgbPlanes& out = to ? s.frame : *s.source;
    const RgbPlanes& in = to ? *s.source : s.frame;
    kern::AlphaMixThresh(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), M.data(),
                         blinds::level(s.j, s.n), s.W, s.H);
    return to ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
}

// The mask is built before any plane is fetched. No lock, pointer or progress: the run ends by redrawing the
// host. The swap is copied once whatever the text (a text that names no source keeps it), "Primary Color"
// painted into it once, and a filter made on a copy of each frame. A From run writes into the source and
// never renews it: the level only rises, so a pixel that took an earlier frame takes the current one too.
template <LineRule R, Direction D>
void plainLines(const PlainCall& call) {
    ColorPlane mask;
    const PlainFrameDescription d{.lock = LockPoint::BeforeSource,
                                  .bracket = kRefreshOnlyBracket,
                                  .colour = ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::CopyOfFrame,
                                  .read = kFrames,
                                  .beforeLock = [&mask](HostObject&, const PlainStart& st) {
                                      mask = lines::buildLineMask(R, st.W, st.H);
                                      return true;
                                  }};
    runPlainTransition(d, call, [&mask](Step& s) { return lineStep(D, mask, s); });
}

// The mask is built right before the mix loop: after the lock (To), after the inserts (From).
template <LineRule R, Direction D>
void storedLines(const StoredCall& call) {
    ColorPlane mask;
    const StoredFrameDescription d{.read = kFrames,
                                   .prepare = [&mask](HostObject& host, const StoredCounts&) {
                                       const auto H = static_cast<int16_t>(host.Quo_BufferHeight());
                                       const auto W = static_cast<int16_t>(host.Quo_BufferWidth());
                                       mask = lines::buildLineMask(R, W, H);
                                       return true;
                                   }};
    runStoredTransition(d, D, call, [&mask](Step& s) { return lineStep(D, mask, s); });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_LINE_PROCEDURES)

DialogDescription frmLines::description() {
    const QString sourceList = QStringLiteral("cboLineOptions");
    using enum ApplyStep;
    return {.frame = {.formName = "frmLines",
                      .caption = "Lumvane - Lines",
                      .clientWidth = 4800,
                      .clientHeight = 3225,
                      .layout = transitionLayout(
                          sourceList, 1920,
                          kindPlaces({.labelLeft = 960, .top = 1200, .listLeft = 1620, .listWidth = 1455})),
                      // "Apply" is off from before the undo save until after the run.
                      .apply = replaced(replaced(transitionApply(), SaveUndo, {DisableRun, SaveUndo}), Enable,
                                        {Enable, EnableRun})},
            .sourceListName = sourceList,
            .sources = sourceListFull(),
            .kind = KindControl::Combo,
            .kindEntries = {"Lines to Left", "Lines to Right", "Lines Up", "Lines Down"},
            .dispatch = LV_PROCEDURE_ROWS(LV_LINE_PROCEDURES)};
}

frmLines::frmLines() : EffectDialog(description()), cboLineOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
