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

// What a source text names, read once where a run starts and handed on with it: which of the ten plain
// sources it is (Other: any other text), and for a channel text the channel filter's code, 1 red .. 6 green &
// blue. The codes follow the texts: "Red & Green" is 4 and "Red & Blue" 5, whatever their order in a list.
// A text converts by being read.
struct SourceName {
    enum class Is { Swap, PrimaryColor, GreyScale, Negative, Channel, Other };
    SourceName() = default;
    SourceName(const QString& text);  // NOLINT(google-explicit-constructor)

    Is is = Is::Other;
    int channel = 0;

    // The frame in hand passed through a filter (grey, negative, channels).
    bool filter() const { return is == Is::GreyScale || is == Is::Negative || is == Is::Channel; }
    bool plain() const { return is != Is::Other; }  // one of the ten plain sources of the full list
};

// The same, for a text read on its own.
inline int channelCode(const QString& text) { return SourceName(text).channel; }
inline bool isFilterSource(const QString& text) { return SourceName(text).filter(); }
inline bool isPlainSource(const QString& text) { return SourceName(text).plain(); }

}  // namespace lv
