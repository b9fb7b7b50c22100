/*
 * Defines the thirty-two slide procedures and the slide dialog. Each procedure is one
 * instantiation of plainSlide or storedSlide for a row K of the kind list and a direction. It
 * builds a constant Roles from that row's motion, axis and code, then hands it with slideOverlay
 * to runPlain or runStored. slideDialog lists the kinds' entries in that same row order, so a
 * kind's list position is its K.
 */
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
// Both stored ends keep the source; the frame ends below mark the frame to be read again.
constexpr EndFrame kStoredFirst{At::First, Keep::Source}, kStoredLast{At::Last, Keep::Source};
constexpr EndFrame kFrameFirst{At::First, Keep::FrameReadAgain}, kFrameLast{At::Last, Keep::FrameReadAgain};

// The end frame each stored run of a kind writes without the kernel, in the kind list's order.
struct StoredEnds {
    EndFrame to, from;
};
// Indexed by K, so its eight rows must stay in kKinds' order: storedSlide<4, To> takes
// kFrameFirst, storedSlide<3, From> kNone.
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
    // Static, so each instantiation keeps one constant Roles object that outlives the call.
    static constexpr Roles roles{beneath(k.motion, D), {end, Keep::Source}, travel(k.motion), k.axis, k.code};
    // A To passes 1 and 0, a From 0 and -1; only the end the source is written into decides the
    // pair.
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

DialogDescription slides::slideDialog(FamilyForm form) {
    // The same name the source combo is reached by, cboSlideOptions.
    const QString sourceList = QStringLiteral("cboSlideOptions");
    QStringList kinds;
    for (const SlideKind& k : kKinds) kinds << QString::fromUtf8(k.entry);
    return {.frame = {.formName = std::move(form.formName),
                      .caption = std::move(form.caption),
                      .clientWidth = 4845,
                      .clientHeight = 3150,
                      .layout = transitionLayout(
                          sourceList, 1800,
                          kindPlaces({.labelLeft = 960, .top = 1080, .listLeft = 1380, .listWidth = 1935})),
                      .apply = transitionApply({.offerRenewsSourceMode = false})},
            .sourceListName = sourceList,
            .sources = sourceListShort(),
            .kind = KindControl::Combo,
            .kindEntries = kinds,
            .emptyMessage = QStringLiteral("Slot Empty."),
            .stored = form.stored,
            .dispatch = std::move(form.dispatch)};
}

DialogDescription frmSlides::description() {
    return slides::slideDialog(
        {.formName = "frmSlides", .caption = "Lumvane-Slides", .dispatch = LV_PROCEDURE_ROWS(LV_SLIDE_PROCEDURES)});
}

// The base is built first from description(), so sourceList and kindList already exist when the
// two combo pointers take them.
frmSlides::frmSlides() : EffectDialog(description()), cboSlideOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
