/*
 * Each push is a row in a table of overlay roles: plainPush picks its row from kPlain and
 * storedPush picks its row from kStored. Each passes the row with pushOverlay to the shared
 * runners runPlain or runStored. Rows are chosen by a template index, so a row's position in its
 * table decides which push a procedure runs. The dialog description sets the push form's layout,
 * short source list, four push kinds and empty-slot message, and dispatches through the procedure
 * table.
 */
#include "transitions/pushes/Pushes.h"

#include "dialog/Layout.h"
#include "run/SourceKind.h"
#include "transitions/common/Overlay.h"

namespace lv {

namespace {

using enum Direction;
using namespace overlay;

// The default-constructed EndFrame; kSourceFirst and kSourceLast keep the source at the first or
// last frame and are shared by several rows.
constexpr EndFrame kNone{};
constexpr EndFrame kSourceFirst{At::First, Keep::Source}, kSourceLast{At::Last, Keep::Source};

// PushOverlay's codes push toward the right (1), the left (2) and down (3, 4); an upward push runs 3 with
// falling offsets. The written picture is the first triple. A plain push walks first + visitFrom .. last +
// visitTo.
struct PlainRow {
    // Offsets added to the range's ends. For example, visitFrom 1 and visitTo 0 over frames 10..20
    // visit 11..20, while 0 and -1 visit 10..19.
    int32_t visitFrom, visitTo;
    Roles roles;
};
// Indexed by plainPush's Row in the order of the trailing names; the last field of each row is
// PushOverlay's code.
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

// The order differs from kPlain: the four To pushes come first, with Right before Left, then the
// four From pushes, so the same index names different pushes in the two tables.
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
    // The row's visit offsets travel beside its roles, and the runner does all the stepping.
    runPlain(kPlain[Row].roles, pushOverlay, kPlain[Row].visitFrom, kPlain[Row].visitTo, call);
}

template <int Row, Direction D>
void storedPush(const StoredCall& call) {
    // The direction comes from the template rather than the row, so a Roles entry carries no To or
    // From of its own.
    runStored(kStored[Row], pushOverlay, D, call);
}

}  // namespace

LV_DEFINE_PROCEDURES(LV_PUSH_PROCEDURES)

DialogDescription frmPushes::description() {
    // One name feeds both the layout and sourceListName, so the placed list and the named list
    // stay the same control.
    const QString sourceList = QStringLiteral("cboPushOptions");
    return {.frame = {.formName = "frmPushes",
                      .caption = "Lumvane-Pushes",
                      .clientWidth = 4680,
                      .clientHeight = 3135,
                      .layout = transitionLayout(
                          sourceList, 1800,
                          kindPlaces({.labelLeft = 840, .top = 1080, .listLeft = 1500, .listWidth = 1455})),
                      .apply = transitionApply({.rangeFirst = true, .offerRenewsSourceMode = false})},
            .sourceListName = sourceList,
            .sources = sourceListShort(),
            .kind = KindControl::Combo,
            .kindEntries = {"Push To Left", "Push To Right", "Push Up", "Push Down"},
            .emptyMessage = QStringLiteral("Slot Empty."),
            .dispatch = LV_PROCEDURE_ROWS(LV_PUSH_PROCEDURES)};
}

// The base is constructed first, so its sourceList and kindList exist before these members copy
// them; Form_Load runs only once both are set.
frmPushes::frmPushes() : EffectDialog(description()), cboPushOptions(sourceList), cboTransitions(kindList) {
    Form_Load();
}

}  // namespace lv
