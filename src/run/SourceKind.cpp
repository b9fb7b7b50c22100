#include "run/SourceKind.h"

namespace lv {

QString storedEntry(int slot) { return QStringLiteral("Stored Animation #%1").arg(slot + 1); }

std::optional<int> storedSlotOf(const QString& text) {
    for (int slot = 0; slot < 4; ++slot)
        if (text == storedEntry(slot)) return slot;
    return std::nullopt;
}

namespace {
const QStringList& plainTen() {
    static const QStringList ten{kSwap,         kPrimaryColor, kGreyScale,        kNegative,
                                 kRedChannel,   kGreenChannel, kBlueChannel,      kRedBlueChannels,
                                 kRedGreenChannels, kGreenBlueChannels};
    return ten;
}
const QStringList& storedFour() {
    static const QStringList four{storedEntry(0), storedEntry(1), storedEntry(2), storedEntry(3)};
    return four;
}
}  // namespace

const QStringList& sourceListFull() {
    static const QStringList list = plainTen() + storedFour();
    return list;
}

const QStringList& sourceListShort() {
    static const QStringList list = QStringList{kSwap, kPrimaryColor} + storedFour();
    return list;
}

const QStringList& sourceListFade() {
    static const QStringList list = plainTen() + QStringList{kBrightness, kDarkness, kWhiteNoise} + storedFour();
    return list;
}

int channelCode(const QString& text) {
    if (text == kRedChannel) return 1;
    if (text == kGreenChannel) return 2;
    if (text == kBlueChannel) return 3;
    if (text == kRedGreenChannels) return 4;
    if (text == kRedBlueChannels) return 5;
    if (text == kGreenBlueChannels) return 6;
    return 0;
}

bool isFilterSource(const QString& text) { return text == kGreyScale || text == kNegative || channelCode(text) != 0; }

bool isPlainSource(const QString& text) { return plainTen().contains(text); }

}  // namespace lv
