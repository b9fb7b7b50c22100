#include "transitions/slides/Slides.h"

#include "dialog/Layout.h"
#include "run/SourceKind.h"
#include "transitions/common/Overlay.h"
#include "transitions/common/SlideKinds.h"

namespace lv {

namespace {

using enum Direction;
using namespace overlay;

using slides::beneath;
using slides::kKinds;
using slides::SlideKind;
using slides::travel;

constexpr EndFrame kNone{};
constexpr EndFrame kStoredFirst{At::First, Keep::Source}, kStoredLast{At::Last, Keep::Source};
constexpr EndFrame kFrameFirst{At::First, Keep::FrameReadAgain}, kFrameLast{At::Last, Keep::FrameReadAgain};

// The end frame each stored run of a kind writes without the kernel, in the kind list's order.
struct StoredEnds {
    EndFrame to, from;
};
constexpr StoredEnds kStoredEnds[] = {
    {kStoredLast, kStoredFirst}, {kStoredLast, kStoredFirst}, {kStoredLast, kStoredFirst}, {kNone, kNone},
    {kFrameFirst, kStoredFirst}, {kNone, kFrameLast},        {kFrameFirst, kStoredFirst}, {kNone, kFrameLast},
};

// The end of a plain range that is the source written directly: the last frame of a To, the first of a From
// (the other end stays as it was and is not visited).
constexpr At plainSourceEnd(Direction d) { return d == To ? At::Last : At::First; }

template <int K, Direction D>
void plainSlide(const PlainCall& call) {
    constexpr slides::SlideKind k = kKinds[K];
    constexpr At end = plainSourceEnd(D);
    static constexpr Roles roles{beneath(k.motion, D), {end, Keep::Source}, travel(k.motion), k.axis, k.code};
    runPlain(roles, slideOverlay, end == At::Last ? 1 : 0, end == At::First ? -1 : 0, call);
}

template <int K, Direction D>
void storedSlide(const StoredCall& call) {
    constexpr slides::SlideKind k = kKinds[K];
    static constexpr Roles roles{beneath(k.motion, D), D == To ? kStoredEnds[K].to : kStoredEnds[K].from,
                                 travel(k.motion), k.axis, k.code};
    runStored(roles, slideOverlay, D, call);
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_SLIDE_PROCEDURES)

DialogDescription slides::slideDialog(const QString& form, const QString& caption) {
    DialogDescription d;
    d.formName = form;
    d.caption = caption;
    d.clientWidth = 4845;
    d.clientHeight = 3150;
    d.sourceListName = QStringLiteral("cboSlideOptions");
    d.sources = sourceListShort();
    d.kind = KindControl::Combo;
    for (const SlideKind& k : kKinds) d.kindEntries << QString::fromUtf8(k.entry);
    d.layout = transitionLayout(d.sourceListName, 1800,
                                kindPlaces({.labelLeft = 960, .top = 1080, .listLeft = 1380, .listWidth = 1935}));
    d.emptyMessage = QStringLiteral("Slot Empty.");
    d.apply = transitionApply({.offerRenewsSourceMode = false});
    return d;
}

DialogDescription frmSlides::description() {
    DialogDescription d = slides::slideDialog(QStringLiteral("frmSlides"), QStringLiteral("Lumvane-Slides"));
    d.dispatch = LV_PROCEDURE_ROWS(LV_SLIDE_PROCEDURES);
    return d;
}

frmSlides::frmSlides() : EffectDialog(description()), cboSlideOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
