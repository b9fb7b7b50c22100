/*
 * Maps the dialogs' source texts to stored-slot numbers, to the three fixed source lists and to a
 * SourceName classification; every match is an exact whole-string comparison, case included.
 */
#include "run/SourceKind.h"

namespace lv {

// Slots count from zero but the texts from one: slot 0 gives "Stored Animation #1", slot 3 "Stored
// Animation #4".
QString storedEntry(int slot) { return QStringLiteral("Stored Animation #%1").arg(slot + 1); }

// Only slots 0 to 3 are tried, so "Stored Animation #5" or a lower-case spelling gives nullopt.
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
    // Each list is built once, on its first call, and the same object is returned by reference
    // after that.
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

SourceName::SourceName(const QString& text) {
    using enum Is;
    static const struct {
        const QString& text;
        Is is;
        int channel;
    } kNames[] = {{kSwap, Swap, 0},          {kPrimaryColor, PrimaryColor, 0},   {kGreyScale, GreyScale, 0},
                  {kNegative, Negative, 0},  {kRedChannel, Channel, 1},          {kGreenChannel, Channel, 2},
                  {kBlueChannel, Channel, 3}, {kRedGreenChannels, Channel, 4},    {kRedBlueChannels, Channel, 5},
                  {kGreenBlueChannels, Channel, 6}};
    // The first matching entry wins; a text that matches none keeps the defaults, Is::Other and
    // channel 0.
    for (const auto& n : kNames)
        if (text == n.text) {
            is = n.is;
            channel = n.channel;
            return;
        }
}

}  // namespace lv
