#include "transitions/pushes/Pushes.h"

#include "transitions/slides/Overlay.h"
#include "transitions/slides/Slides.h"

#include <algorithm>

namespace lv {

namespace {

using enum Direction;
using namespace overlay;

constexpr EndFrame kNone{};
constexpr EndFrame kSourceFirst{At::First, Keep::Source}, kSourceLast{At::Last, Keep::Source};

// PushOverlay's codes push toward the right (1), the left (2) and down (3, 4); an upward push runs 3 with
// falling offsets. The written picture is the first triple. A plain push walks first + visitFrom .. last +
// visitTo.
struct PlainRow {
    int32_t visitFrom, visitTo;
    Roles roles;
};
constexpr PlainRow kPlain[] = {
    {1, 0, {Picture::Frame, kSourceLast, Travel::Rising, Axis::Width, 2}},                           // Push2LeftTo
    {0, -1, {Picture::Source, kSourceFirst, Travel::Rising, Axis::Width, 2}},                        // Push2LeftFrom
    {1, 0, {Picture::Source, kSourceLast, Travel::Rising, Axis::Width, 1}},                          // Push2RightTo
    {0, -1, {Picture::Frame, kNone, Travel::Rising, Axis::Width, 1}},                                // Push2RightFrom
    {0, 0, {Picture::Frame, {At::First, Keep::FrameReadAgain}, Travel::Falling, Axis::Height, 3}},  // PushUpwardTo
    {0, 0, {Picture::Source, kSourceFirst, Travel::Falling, Axis::Height, 3}},                       // PushUpwardFrom
    {1, 0, {Picture::Source, kNone, Travel::Rising, Axis::Height, 4}},                               // PushDownwardTo
    {0, 0, {Picture::Frame, {At::Last, Keep::FrameReadAgain}, Travel::Rising, Axis::Height, 3}},    // PushDownwardFrom
};

constexpr Roles kStored[] = {
    {Picture::Source, kSourceLast, Travel::Rising, Axis::Width, 1},                          // Push2RightToStored
    {Picture::Frame, kSourceLast, Travel::Rising, Axis::Width, 2},                           // Push2LeftToStored
    {Picture::Frame, {At::First, Keep::FrameReadAgain}, Travel::Falling, Axis::Height, 3},  // PushUpwardToStored
    {Picture::Source, {At::First, Keep::Frame}, Travel::Rising, Axis::Height, 4},           // PushDownwardToStored
    {Picture::Frame, {At::Last, Keep::Frame}, Travel::Rising, Axis::Width, 1},              // Push2RightFromStored
    {Picture::Source, kSourceFirst, Travel::Rising, Axis::Width, 2},                         // Push2LeftFromStored
    {Picture::Source, kSourceFirst, Travel::Falling, Axis::Height, 3},                       // PushUpwardFromStored
    {Picture::Frame, {At::Last, Keep::FrameReadAgain}, Travel::Rising, Axis::Height, 3},    // PushDownwardFromStored
};

template <int Row>
void plainPush(const PlainCall& call) {
    runPlain(kPlain[Row].roles, pushOverlay, kPlain[Row].visitFrom, kPlain[Row].visitTo, call);
}

template <int Row, Direction D>
void storedPush(const StoredCall& call) {
    runStored(kStored[Row], pushOverlay, D, call);
}

}  // namespace

constinit const PlainProcedure Push2LeftTo = plainPush<0>;
constinit const PlainProcedure Push2LeftFrom = plainPush<1>;
constinit const PlainProcedure Push2RightTo = plainPush<2>;
constinit const PlainProcedure Push2RightFrom = plainPush<3>;
constinit const PlainProcedure PushUpwardTo = plainPush<4>;
constinit const PlainProcedure PushUpwardFrom = plainPush<5>;
constinit const PlainProcedure PushDownwardTo = plainPush<6>;
constinit const PlainProcedure PushDownwardFrom = plainPush<7>;
constinit const StoredProcedure Push2RightToStored = storedPush<0, To>;
constinit const StoredProcedure Push2LeftToStored = storedPush<1, To>;
constinit const StoredProcedure PushUpwardToStored = storedPush<2, To>;
constinit const StoredProcedure PushDownwardToStored = storedPush<3, To>;
constinit const StoredProcedure Push2RightFromStored = storedPush<4, From>;
constinit const StoredProcedure Push2LeftFromStored = storedPush<5, From>;
constinit const StoredProcedure PushUpwardFromStored = storedPush<6, From>;
constinit const StoredProcedure PushDownwardFromStored = storedPush<7, From>;

// The slide dialog with four differences: the kinds and their procedures, the source list's name, the
// order of the range and empty-list checks, and a few places.
DialogDescription frmPushes::description() {
    DialogDescription d = frmSlides::description();
    d.formName = QStringLiteral("frmPushes");
    d.caption = QStringLiteral("Lumvane-Pushes");
    d.clientWidth = 4680;
    d.clientHeight = 3135;
    d.sourceListName = QStringLiteral("cboPushOptions");
    for (ControlPlace& c : d.layout) {
        if (c.name == QLatin1String("cboSlideOptions")) c.name = d.sourceListName;
        if (c.name == QLatin1String("Label2")) c.left = 840;
        if (c.name == QLatin1String("cboTransitions")) {
            c.left = 1500;
            c.width = 1455;
        }
    }
    d.kindEntries = {"Push To Left", "Push To Right", "Push Up", "Push Down"};
    auto empty = std::find(d.apply.begin(), d.apply.end(), ApplyStep::EmptyCheck);
    std::iter_swap(empty, std::find(d.apply.begin(), d.apply.end(), ApplyStep::SpanCheck));
    d.dispatch = {
        {"Push2LeftTo", To, 0, Push2LeftTo},
        {"Push2LeftFrom", From, 0, Push2LeftFrom},
        {"Push2LeftToStored", To, 0, Push2LeftToStored},
        {"Push2LeftFromStored", From, 0, Push2LeftFromStored},
        {"Push2RightTo", To, 1, Push2RightTo},
        {"Push2RightFrom", From, 1, Push2RightFrom},
        {"Push2RightToStored", To, 1, Push2RightToStored},
        {"Push2RightFromStored", From, 1, Push2RightFromStored},
        {"PushUpwardTo", To, 2, PushUpwardTo},
        {"PushUpwardFrom", From, 2, PushUpwardFrom},
        {"PushUpwardToStored", To, 2, PushUpwardToStored},
        {"PushUpwardFromStored", From, 2, PushUpwardFromStored},
        {"PushDownwardTo", To, 3, PushDownwardTo},
        {"PushDownwardFrom", From, 3, PushDownwardFrom},
        {"PushDownwardToStored", To, 3, PushDownwardToStored},
        {"PushDownwardFromStored", From, 3, PushDownwardFromStored},
    };
    return d;
}

frmPushes::frmPushes() : EffectDialog(description()), cboPushOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
