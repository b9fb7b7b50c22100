#include "transitions/stripes/StripeSizes.h"

#include "core/VbText.h"

namespace lv {

namespace {

// Both buttons ask under this one title, the width's included.
const QString kTitle = QStringLiteral("Set Horizontal Stripe Size");

}  // namespace

int32_t stripeSize(const RunSnapshot& snapshot, bool height) {
    const auto* s = std::any_cast<StripeSizeSettings>(&snapshot.own);
    if (!s) return StripeSizeSettings{}.HSize;
    return height ? s->HSize : s->VSize;
}

QString stripeSizeLabel(int16_t doubled, bool height) {
    const QString unit = doubled <= 2 ? QStringLiteral(" pixel ") : QStringLiteral(" pixels ");
    return QStringLiteral("Size: ") + QString::number(doubled / 2.0) + unit +
           (height ? QStringLiteral("high") : QStringLiteral("wide"));
}

StripeSizes::StripeSizes(QWidget& form, HostObject& host)
    : lblHSize(new QLabel(&form)),
      cmdHsize(new QPushButton(&form)),
      lblVSize(new QLabel(&form)),
      cmdVsize(new QPushButton(&form)),
      host_(host) {
    lblHSize->setObjectName(QStringLiteral("lblHSize"));
    cmdHsize->setObjectName(QStringLiteral("cmdHsize"));
    lblVSize->setObjectName(QStringLiteral("lblVSize"));
    cmdVsize->setObjectName(QStringLiteral("cmdVsize"));
    for (QPushButton* b : {cmdHsize, cmdVsize}) b->setProperty("lvKeepColors", true);  // the theme leaves them
}

void StripeSizes::cmdHsize_Click() { ask(HSize, host_.Quo_BufferHeight(), lblHSize, true); }

void StripeSizes::cmdVsize_Click() { ask(VSize, host_.Quo_BufferWidth(), lblVSize, false); }

// The box offers 1 to half the extent (a fraction for an odd extent). An answer below 1, which only a picture
// less than two pixels across allows, keeps the old size as a cancel does: stripes thinner than a pixel are
// no size the kernel can lay. The label is written again either way.
void StripeSizes::ask(int16_t& size, int32_t extent, QLabel* label, bool height) {
    const auto e = static_cast<int16_t>(extent);
    const double a = host_.Quo_ValueBox(kTitle, 1, e / 2.0);
    if (a >= 1) size = static_cast<int16_t>(roundEvenInt(2 * a));
    label->setText(stripeSizeLabel(size, height));
}

}  // namespace lv
