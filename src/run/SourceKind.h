#pragma once
// The source texts of the transition dialogs. A procedure receives the exact text of the chosen entry
// and compares it whole, case included; the stored entries stand for the four slots.
#include <QString>
#include <QStringList>
#include <optional>

namespace lv {

inline const QString kMainBuffer = QStringLiteral("Main Buffer");
inline const QString kSwap = QStringLiteral("Swap");
inline const QString kPrimaryColor = QStringLiteral("Primary Color");
inline const QString kGreyScale = QStringLiteral("GreyScale");
inline const QString kNegative = QStringLiteral("Negative");
inline const QString kRedChannel = QStringLiteral("Red Channel");
inline const QString kGreenChannel = QStringLiteral("Green Channel");
inline const QString kBlueChannel = QStringLiteral("Blue Channel");
inline const QString kRedBlueChannels = QStringLiteral("Red & Blue Channels");
inline const QString kRedGreenChannels = QStringLiteral("Red & Green Channels");
inline const QString kGreenBlueChannels = QStringLiteral("Green & Blue Channels");
inline const QString kBrightness = QStringLiteral("Brightness");
inline const QString kDarkness = QStringLiteral("Darkness");
inline const QString kWhiteNoise = QStringLiteral("White Noise (TV Snow)");
inline const QString kBlur = QStringLiteral("Blur");

// "Stored Animation #1" .. "#4" name slots 0 .. 3.
QString storedEntry(int slot);
std::optional<int> storedSlotOf(const QString& text);
inline bool isStoredEntry(const QString& text) { return storedSlotOf(text).has_value(); }

// The three fixed source lists, in list order.
const QStringList& sourceListFull();   // the ten plain sources, then the four slots
const QStringList& sourceListShort();  // "Swap", "Primary Color", then the four slots
const QStringList& sourceListFade();   // the ten plain sources, brightness, darkness, noise, the four slots

// The channel filter code of a channel text (1 red .. 6 green & blue); 0 for any other text.
// The codes follow the texts: "Red & Green" is 4 and "Red & Blue" 5, whatever their order in a list.
int channelCode(const QString& text);

// A text whose source is the frame in hand passed through a filter (grey, negative, channels).
bool isFilterSource(const QString& text);
// One of the ten plain sources of the full list.
bool isPlainSource(const QString& text);

}  // namespace lv
