#include "transitions/blinds/Blinds.h"

#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "transitions/common/BlindLevel.h"

namespace lv {

namespace {

using enum Direction;

// The slat kind BlindMix takes: bands of rows or of columns.
enum class Slats : int32_t { Horizontal = 1, Vertical = 2 };
using enum Slats;

// The steps read nothing of the host's picture: the host hands each frame over.
constexpr FrameRead kFrames = FrameRead::Take;

// Step j of n, plain and stored alike. To: the frame takes the source through the blinds, and at the last
// step becomes the source whole; From: the source takes the frame, and at the last step becomes the frame.
WrittenBack blindStep(Slats slats, Direction d, Step& s) {
    RgbPlanes& out = d == To ? s.frame : *s.source;
    const RgbPlanes& in = d == To ? *s.source : s.frame;
    if (s.j < s.n)
        kern::BlindMix(out.R.data(), out.G.data(), out.B.data(), in.R.data(), in.G.data(), in.B.data(), s.W, s.H,
                       blinds::level(s.j, s.n), static_cast<int32_t>(slats));
    else
        out = in;
    return d == To ? WrittenBack::FramePlanes : WrittenBack::SourcePlanes;
}

// No lock, pointer or progress: the run ends by redrawing the host. The swap is copied before the first
// frame whatever the text; every frame then fetches "Swap" again, paints "Primary Color" again (the colour
// read once) and makes a filter from a copy of the frame in hand, so what a From step wrote into the source
// does not last; To only reads the source, "Swap" where the host holds it. The frame is taken from the host.
// To leaves frame first alone, From frame last.
template <Slats K, Direction D>
void plainBlinds(const PlainCall& call) {
    const PlainFrameDescription d{.bracket = kRefreshOnlyBracket,
                                  .colour = ColourPlanes::IntoSwapCopy,
                                  .filter = FilterFrom::CopyOfFrame,
                                  .read = kFrames,
                                  .renew = Renewal::SwapAndColourTexts,
                                  .readsSourceOnly = D == To,
                                  .visitFrom = D == To ? 1 : 0,
                                  .visitTo = D == To ? 0 : -1};
    runPlainTransition(d, call, [](Step& s) { return blindStep(K, D, s); });
}

// Every frame of the walk is fetched before its stored frame and written, the first (level 0) and the last
// (the whole copy) included.
template <Slats K, Direction D>
void storedBlinds(const StoredCall& call) {
    const StoredFrameDescription d{.read = kFrames};
    runStoredTransition(d, D, call, [](Step& s) { return blindStep(K, D, s); });
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_BLIND_PROCEDURES)

DialogDescription frmBlinds::description() {
    const QString sourceList = QStringLiteral("cboBlindsOptions");
    // The slot's preview and its description stand 60 twips lower than in the other dialogs.
    std::vector<ControlPlace> own = kindPlaces({.labelLeft = 840, .top = 1200, .listLeft = 1440, .listWidth = 1575});
    own.push_back({"StoredPreview", "", 2160, 660, 375, 375});
    own.push_back({"lblStoredDesc", "100 Frames, 1600X1600", 2760, 720, 1815, 255});
    return {.frame = {.formName = "frmBlinds",
                      .caption = "Lumvane-Blinds",
                      .clientWidth = 4680,
                      .clientHeight = 3195,
                      .layout = transitionLayout(sourceList, 1920, own),
                      .apply = transitionApply(),
                      .undoReturnsToFirstFrame = true},
            .sourceListName = sourceList,
            .sources = sourceListFull(),
            .kind = KindControl::Combo,
            .kindEntries = {"Horizontal Blinds", "Vertical Blinds"},
            .dispatch = LV_PROCEDURE_ROWS(LV_BLIND_PROCEDURES)};
}

frmBlinds::frmBlinds() : EffectDialog(description()), cboBlindsOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
