#include "transitions/slides/Slides.h"

#include "run/SourceKind.h"
#include "transitions/slides/Overlay.h"
#include "transitions/slides/SlideKinds.h"

namespace lv {

namespace {

using enum Direction;
using namespace overlay;

using slides::beneath;
using slides::kKinds;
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

constinit const PlainProcedure SlideInFromLeftTo = plainSlide<0, To>;
constinit const PlainProcedure SlideOut2LeftTo = plainSlide<1, To>;
constinit const PlainProcedure SlideInFromRightTo = plainSlide<2, To>;
constinit const PlainProcedure SlideOut2RightTo = plainSlide<3, To>;
constinit const PlainProcedure SlideInFromTopTo = plainSlide<4, To>;
constinit const PlainProcedure SlideOut2TopTo = plainSlide<5, To>;
constinit const PlainProcedure SlideInFromBottomTo = plainSlide<6, To>;
constinit const PlainProcedure SlideOut2BottomTo = plainSlide<7, To>;
constinit const PlainProcedure SlideInFromLeftFrom = plainSlide<0, From>;
constinit const PlainProcedure SlideOut2LeftFrom = plainSlide<1, From>;
constinit const PlainProcedure SlideInFromRightFrom = plainSlide<2, From>;
constinit const PlainProcedure SlideOut2RightFrom = plainSlide<3, From>;
constinit const PlainProcedure SlideInFromTopFrom = plainSlide<4, From>;
constinit const PlainProcedure SlideOut2TopFrom = plainSlide<5, From>;
constinit const PlainProcedure SlideInFromBottomFrom = plainSlide<6, From>;
constinit const PlainProcedure SlideOut2BottomFrom = plainSlide<7, From>;
constinit const StoredProcedure SlideInFromLeftToStored = storedSlide<0, To>;
constinit const StoredProcedure SlideOut2LeftToStored = storedSlide<1, To>;
constinit const StoredProcedure SlideInFromRightToStored = storedSlide<2, To>;
constinit const StoredProcedure SlideOut2RightToStored = storedSlide<3, To>;
constinit const StoredProcedure SlideInFromTopToStored = storedSlide<4, To>;
constinit const StoredProcedure SlideOut2TopToStored = storedSlide<5, To>;
constinit const StoredProcedure SlideInFromBottomToStored = storedSlide<6, To>;
constinit const StoredProcedure SlideOut2BottomToStored = storedSlide<7, To>;
constinit const StoredProcedure SlideInFromLeftFromStored = storedSlide<0, From>;
constinit const StoredProcedure SlideOut2LeftFromStored = storedSlide<1, From>;
constinit const StoredProcedure SlideInFromRightFromStored = storedSlide<2, From>;
constinit const StoredProcedure SlideOut2RightFromStored = storedSlide<3, From>;
constinit const StoredProcedure SlideInFromTopFromStored = storedSlide<4, From>;
constinit const StoredProcedure SlideOut2TopFromStored = storedSlide<5, From>;
constinit const StoredProcedure SlideInFromBottomFromStored = storedSlide<6, From>;
constinit const StoredProcedure SlideOut2BottomFromStored = storedSlide<7, From>;

DialogDescription frmSlides::description() {
    DialogDescription d;
    d.formName = QStringLiteral("frmSlides");
    d.caption = QStringLiteral("Lumvane-Slides");
    d.clientWidth = 4845;
    d.clientHeight = 3150;
    d.layout = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {"cboSlideOptions", "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
        {"Label2", "Transition Type", 960, 1080, 2775, 255},
        {"cboTransitions", "", 1380, 1320, 1935, 330, 8},
        {"lblKeyIn", "Frame Start", 2760, 1800, 975, 255},
        {"cboFrameStart", "", 3840, 1800, 735, 330, 1},
        {"chkUndoSave", "Save Undo", 120, 2160, 1335, 375, 7},
        {"lblKeyOut", "Frame End", 2760, 2160, 975, 255},
        {"cboFrameEnd", "", 3840, 2160, 735, 330, 2},
        {"cmd_Run", "Apply", 120, 2640, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, 2640, 1215, 375, 6},
        {"cmdCancel", "Done", 3000, 2640, 1575, 375, 4},
    };
    d.sourceListName = QStringLiteral("cboSlideOptions");
    d.sources = sourceListShort();
    d.kind = KindControl::Combo;
    d.kindName = QStringLiteral("cboTransitions");
    d.kindEntries = slides::kindEntries();
    d.emptyMessage = QStringLiteral("Slot Empty.");
    d.stored = kStoredBounds;
    d.apply = {ApplyStep::Remember,  ApplyStep::SizeCheck, ApplyStep::StopAnimation, ApplyStep::Offer,
               ApplyStep::EmptyCheck, ApplyStep::SpanCheck, ApplyStep::StoredBoundsCheck, ApplyStep::SaveUndo,
               ApplyStep::Disable,   ApplyStep::Run,       ApplyStep::Enable,        ApplyStep::ReturnAndRefresh};
    d.dispatch = {
        {"SlideInFromLeftTo", To, 0, SlideInFromLeftTo},
        {"SlideInFromLeftFrom", From, 0, SlideInFromLeftFrom},
        {"SlideInFromLeftToStored", To, 0, SlideInFromLeftToStored},
        {"SlideInFromLeftFromStored", From, 0, SlideInFromLeftFromStored},
        {"SlideOut2LeftTo", To, 1, SlideOut2LeftTo},
        {"SlideOut2LeftFrom", From, 1, SlideOut2LeftFrom},
        {"SlideOut2LeftToStored", To, 1, SlideOut2LeftToStored},
        {"SlideOut2LeftFromStored", From, 1, SlideOut2LeftFromStored},
        {"SlideInFromRightTo", To, 2, SlideInFromRightTo},
        {"SlideInFromRightFrom", From, 2, SlideInFromRightFrom},
        {"SlideInFromRightToStored", To, 2, SlideInFromRightToStored},
        {"SlideInFromRightFromStored", From, 2, SlideInFromRightFromStored},
        {"SlideOut2RightTo", To, 3, SlideOut2RightTo},
        {"SlideOut2RightFrom", From, 3, SlideOut2RightFrom},
        {"SlideOut2RightToStored", To, 3, SlideOut2RightToStored},
        {"SlideOut2RightFromStored", From, 3, SlideOut2RightFromStored},
        {"SlideInFromTopTo", To, 4, SlideInFromTopTo},
        {"SlideInFromTopFrom", From, 4, SlideInFromTopFrom},
        {"SlideInFromTopToStored", To, 4, SlideInFromTopToStored},
        {"SlideInFromTopFromStored", From, 4, SlideInFromTopFromStored},
        {"SlideOut2TopTo", To, 5, SlideOut2TopTo},
        {"SlideOut2TopFrom", From, 5, SlideOut2TopFrom},
        {"SlideOut2TopToStored", To, 5, SlideOut2TopToStored},
        {"SlideOut2TopFromStored", From, 5, SlideOut2TopFromStored},
        {"SlideInFromBottomTo", To, 6, SlideInFromBottomTo},
        {"SlideInFromBottomFrom", From, 6, SlideInFromBottomFrom},
        {"SlideInFromBottomToStored", To, 6, SlideInFromBottomToStored},
        {"SlideInFromBottomFromStored", From, 6, SlideInFromBottomFromStored},
        {"SlideOut2BottomTo", To, 7, SlideOut2BottomTo},
        {"SlideOut2BottomFrom", From, 7, SlideOut2BottomFrom},
        {"SlideOut2BottomToStored", To, 7, SlideOut2BottomToStored},
        {"SlideOut2BottomFromStored", From, 7, SlideOut2BottomFromStored},
    };
    return d;
}

frmSlides::frmSlides() : EffectDialog(description()), cboSlideOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
