#include "transitions/stripes/StripeFrame.h"

#include "dialog/Layout.h"

namespace lv {

StripeDialog::StripeDialog(DialogDescription d)
    : EffectDialog(std::move(d)), cboStripeOptions(sourceList), optDirection(kindOptions), stripeSizes(*this, host_) {
    connect(stripeSizes.cmdHsize, &QPushButton::clicked, this,
            [this] { guarded([this] { stripeSizes.cmdHsize_Click(); }); });
    connect(stripeSizes.cmdVsize, &QPushButton::clicked, this,
            [this] { guarded([this] { stripeSizes.cmdVsize_Click(); }); });
}

RunSnapshot StripeDialog::snapshot() const {
    RunSnapshot s = EffectDialog::snapshot();
    s.values[QStringLiteral("HSize")] = stripeSizes.HSize;
    s.values[QStringLiteral("VSize")] = stripeSizes.VSize;
    return s;
}

bool StripeDialog::undoWanted() const { return EffectDialog::undoWanted() && kindIndex() >= 0; }

}  // namespace lv

namespace lv::stripes {

PlainFrameDescription plainFrame() {
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.lock = LockPoint::BeforeSource;
    d.colour = ColourPlanes::IntoSwapCopy;
    d.filter = FilterFrom::CopyOfFrame;
    return d;
}

DialogDescription dialog(const DialogLook& look) {
    const int k = look.kindRowsLower, b = look.bottomRowsLower;
    DialogDescription d;
    d.formName = look.formName;
    d.caption = look.caption;
    d.clientWidth = 4680;
    d.clientHeight = look.clientHeight;
    d.sourceListName = QStringLiteral("cboStripeOptions");
    d.sources = look.sources;
    d.kind = KindControl::Options;
    d.kindEntries = look.kinds;
    // The option array down the left, the size group beside it; "Save Undo" 60 twips below "Frame End".
    std::vector<ControlPlace> own = {
        {"lblHSize", "Size: 1 pixel high", 1800, 1200 + k, 1695, 255},
        {"cmdHsize", "Set Height", 3480, 1200 + k, 975, 255, 11},
        {"lblVSize", "Size: 1 pixel wide", 1800, 1620 + k, 1695, 255},
        {"cmdVsize", "Set Width", 3480, 1560 + k, 975, 255, 12},
        undoBox(2580 + b, 7),
    };
    for (int i = 0; i < look.kinds.size(); ++i)
        own.push_back({QStringLiteral("optDirection(%1)").arg(i), look.kinds[i], 120, 1125 + 420 * i + k, 1575, 375,
                       8 + i});
    d.layout = transitionLayout(d.sourceListName, 2160 + b, own);
    d.emptyMessage = QStringLiteral("Slot Empty.");
    d.apply = transitionApply({.offerRenewsSourceMode = false});
    return d;
}

}  // namespace lv::stripes
