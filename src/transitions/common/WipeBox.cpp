/*
 * Computes where a wipe's edge stands at each step and turns that edge into the inclusive
 * rectangle on the passed side. BoxMix then copies that rectangle from the source into the frame
 * (To) or from the frame into the source (From). The dialog builder fills the wipe's form with the
 * full source list and the four directions.
 */
#include "transitions/common/WipeBox.h"

#include "core/VbText.h"
#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "run/SourceKind.h"

namespace lv::wipes {

int32_t edge(Side side, Direction d, int32_t j, int32_t n, int32_t W, int32_t H) {
    // E is the distance the edge travels: the width for Left and Right, the height for Top and
    // Bottom.
    const double E = (side == Side::Right || side == Side::Left) ? W : H;
    // Right and Bottom ignore the direction. For example, j = 1, n = 4, W = 640 gives 160.
    if (side == Side::Right || side == Side::Bottom) return roundEvenInt(static_cast<double>(j) / n * E);
    // Left and Top count back from E. To subtracts the scaled share: j = 1, n = 4, W = 640 gives
    // 640 - 160 = 480. From scales the remaining share (n - j) / n instead.
    if (d == Direction::To) return roundEvenInt(E - static_cast<double>(j) / n * E);
    return roundEvenInt(static_cast<double>(n - j) / n * E);
}

Box box(Side side, int32_t a, int32_t W, int32_t H) {
    switch (side) {
        // The box spans the region the edge has passed: columns 0..a for Right, a..W for Left,
        // rows 0..a for Bottom, a..H for Top.
        case Side::Right: return {0, 0, a, H};
        case Side::Left: return {a, 0, W, H};
        case Side::Bottom: return {0, 0, W, a};
        case Side::Top: return {0, a, W, H};
    }
    return {0, 0, -1, -1};
}

void boxStep(Side side, Direction d, Step& s) {
    const Box b = box(side, edge(side, d, s.j, s.n, s.W, s.H), s.W, s.H);
    // To writes the frame from the source; From writes the source from the frame and leaves the
    // frame unchanged.
    RgbPlanes& dst = d == Direction::To ? s.frame : *s.source;
    const RgbPlanes& src = d == Direction::To ? *s.source : s.frame;
    kern::BoxMix(dst.R.data(), dst.G.data(), dst.B.data(), src.R.data(), src.G.data(), src.B.data(), s.W, s.H, b.x1,
                 b.y1, b.x2, b.y2);
}

DialogDescription wipeDialog(FamilyForm form) {
    // One name serves both the layout's source list and the description's sourceListName.
    const QString sourceList = QStringLiteral("cboWipeOptions");
    return {.frame = {.formName = std::move(form.formName),
                      .caption = std::move(form.caption),
                      .clientWidth = 4800,
                      .clientHeight = 3150,
                      .layout = transitionLayout(
                          sourceList, 1800,
                          kindPlaces({.labelLeft = 960, .top = 1080, .listLeft = 1500, .listWidth = 1695})),
                      .apply = transitionApply({.rangeFirst = true})},
            .sourceListName = sourceList,
            .sources = sourceListFull(),
            .kind = KindControl::Combo,
            .kindEntries = {" Wipe To Right", " Wipe To Left", " Wipe To Bottom", " Wipe To Top"},
            .stored = form.stored,
            .dispatch = std::move(form.dispatch)};
}

}  // namespace lv::wipes
