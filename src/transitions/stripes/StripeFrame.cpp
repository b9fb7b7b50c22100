/*
 * Builds the form the stripe dialogs share. dialog() turns a DialogLook into the description the
 * constructor takes, placing the size group, "Save Undo" and one option per kind. The form wires
 * the size buttons and hands the doubled sizes to each run through its snapshot.
 */
#include "transitions/stripes/StripeFrame.h"

#include "dialog/Layout.h"

namespace lv {

// stripeSizes makes its controls on this form, and each size button runs its handler through
// guarded.
StripeDialog::StripeDialog(DialogDescription d)
    : EffectDialog(std::move(d)), cboStripeOptions(sourceList), optDirection(kindOptions), stripeSizes(*this, host_) {
    connect(stripeSizes.cmdHsize, &QPushButton::clicked, this,
            [this] { guarded([this] { stripeSizes.cmdHsize_Click(); }); });
    connect(stripeSizes.cmdVsize, &QPushButton::clicked, this,
            [this] { guarded([this] { stripeSizes.cmdVsize_Click(); }); });
}

RunSnapshot StripeDialog::snapshot() const {
    RunSnapshot s = EffectDialog::snapshot();
    // Widens the doubled int16 sizes into the settings that stripeSize() reads back by type; a
    // snapshot without them yields 2.
    s.own = StripeSizeSettings{.HSize = stripeSizes.HSize, .VSize = stripeSizes.VSize};
    return s;
}

// A kind index below 0, as when no option is chosen yet, turns the undo save off.
bool StripeDialog::undoWanted() const { return EffectDialog::undoWanted() && kindIndex() >= 0; }

}  // namespace lv

namespace lv::stripes {

DialogDescription dialog(DialogLook look) {
    const int k = look.kindRowsLower, b = look.bottomRowsLower;
    const QString sourceList = QStringLiteral("cboStripeOptions");
    // The option array down the left, the size group beside it; "Save Undo" 60 twips below "Frame End".
    std::vector<ControlPlace> own = {
        {"lblHSize", "Size: 1 pixel high", 1800, 1200 + k, 1695, 255},
        {"cmdHsize", "Set Height", 3480, 1200 + k, 975, 255, 11},
        {"lblVSize", "Size: 1 pixel wide", 1800, 1620 + k, 1695, 255},
        {"cmdVsize", "Set Width", 3480, 1560 + k, 975, 255, 12},
        undoBox(2580 + b, 7),
    };
    // One option per kind, 420 twips apart from 1125 + k: with k = 0, three kinds stand at 1125,
    // 1545 and 1965, with tab indexes 8, 9 and 10.
    for (int i = 0; i < look.kinds.size(); ++i)
        own.push_back({QStringLiteral("optDirection(%1)").arg(i), look.kinds[i], 120, 1125 + 420 * i + k, 1575, 375,
                       8 + i});
    return {.frame = {.formName = std::move(look.formName),
                      .caption = std::move(look.caption),
                      .clientWidth = 4680,
                      .clientHeight = look.clientHeight,
                      .layout = transitionLayout(sourceList, 2160 + b, own),
                      .apply = transitionApply({.offerRenewsSourceMode = false})},
            .sourceListName = sourceList,
            .sources = std::move(look.sources),
            .kind = KindControl::Options,
            .kindEntries = std::move(look.kinds),
            .emptyMessage = QStringLiteral("Slot Empty."),
            .dispatch = std::move(look.dispatch)};
}

}  // namespace lv::stripes
