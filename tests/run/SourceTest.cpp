// Source texts and the source planes they make.
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "run/SourcePlanes.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

using namespace lv;

// Each list is compared whole and in order, except the fade list, which is checked by size and two
// of its entries.
TEST(SourceKind, ListsHoldTheEntriesInOrder) {
    EXPECT_EQ(sourceListFull(), (QStringList{"Swap", "Primary Color", "GreyScale", "Negative", "Red Channel",
                                             "Green Channel", "Blue Channel", "Red & Blue Channels",
                                             "Red & Green Channels", "Green & Blue Channels", "Stored Animation #1",
                                             "Stored Animation #2", "Stored Animation #3", "Stored Animation #4"}));
    EXPECT_EQ(sourceListShort(), (QStringList{"Swap", "Primary Color", "Stored Animation #1", "Stored Animation #2",
                                              "Stored Animation #3", "Stored Animation #4"}));
    EXPECT_EQ(sourceListFade().size(), 17);
    EXPECT_EQ(sourceListFade()[10], "Brightness");
    EXPECT_EQ(sourceListFade()[12], "White Noise (TV Snow)");
}

// storedSlotOf matches the whole text exactly, case and spaces included. It gives slot 0 for #1 up
// to 3 for #4, and no value for anything else, #5 included.
TEST(SourceKind, StoredEntriesNameSlotsByExactText) {
    EXPECT_EQ(storedSlotOf("Stored Animation #1"), 0);
    EXPECT_EQ(storedSlotOf("Stored Animation #4"), 3);
    EXPECT_FALSE(storedSlotOf("Stored Animation #5"));
    EXPECT_FALSE(storedSlotOf("stored animation #1"));
    EXPECT_FALSE(storedSlotOf(" Stored Animation #1"));
}

// The codes follow each text's channels: Red & Green is 4 and Red & Blue 5, though the full list
// names Red & Blue first. Any other text, a lowercase one included, gives 0.
TEST(SourceKind, ChannelCodesFollowTheTextsNotTheListOrder) {
    const std::pair<const char*, int> cases[] = {
        {"Red Channel", 1},          {"Green Channel", 2},         {"Blue Channel", 3},
        {"Red & Green Channels", 4}, {"Red & Blue Channels", 5},   {"Green & Blue Channels", 6},
        {"GreyScale", 0},            {"red channel", 0},           {"Swap", 0},
    };
    for (auto [text, code] : cases) EXPECT_EQ(channelCode(text), code) << text;
}

// What a text names, read by its exact text: the ten plain sources, a filter among them; any other text is none.
TEST(SourceKind, ATextNamesOneOfTheTenPlainSourcesByItsExactText) {
    using enum SourceName::Is;
    const struct {
        const char* text;
        SourceName::Is is;
        bool filter;
    } cases[] = {
        {"Swap", Swap, false},           {"Primary Color", PrimaryColor, false}, {"GreyScale", GreyScale, true},
        {"Negative", Negative, true},    {"Green & Blue Channels", Channel, true}, {"swap", Other, false},
        {"Main Buffer", Other, false},   {"Brightness", Other, false},         {"Stored Animation #1", Other, false},
    };
    // Swap and Primary Color are plain but not filters. GreyScale, Negative and the channel texts
    // are both. Any other text, a lowercase Swap or a fade entry included, is Other.
    for (const auto& c : cases) {
        const SourceName name{QString::fromUtf8(c.text)};
        EXPECT_EQ(name.is, c.is) << c.text;
        EXPECT_EQ(name.filter(), c.filter) << c.text;
        EXPECT_EQ(name.plain(), c.is != Other) << c.text;
    }
    // In the full list, only the stored entries fail to be plain sources.
    for (const QString& text : sourceListFull())
        EXPECT_EQ(SourceName(text).plain(), !isStoredEntry(text)) << text.toStdString();
}

// Red comes from bits 0..7, green from 8..15 and blue from 16..23, so 30 + 20·256 + 10·65536 gives
// 30, 20, 10.
TEST(SourcePlanes, PrimaryColourUnpacksRedFromTheLowestByte) {
    const Rgb c = unpackColor(30 + 20 * 256 + 10 * 65536);
    EXPECT_EQ(c.r, 30);
    EXPECT_EQ(c.g, 20);
    EXPECT_EQ(c.b, 10);
    const Rgb high = unpackColor(static_cast<int32_t>(0xFF0A141Eu));  // the top byte is ignored
    EXPECT_EQ(high.r, 0x1E);
    EXPECT_EQ(high.b, 0x0A);
}

class SourcePlanesTest : public lvtest::HostFixture {};

// Under the default colour handling, makeStartSource makes planes only for the two fixed texts. It
// gives a copy of the swap buffer, or a solid plane of the primary colour whose unpacked value
// also comes back in colour.
TEST_F(SourcePlanesTest, FixedSourcesAreMadeOnlyForSwapAndPrimaryColour) {
    makeAnimation(3, 2, 2);
    host->model().setSwap(quorvelle::Channel::R, lvtest::pattern(3, 2, 1));
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    HostObject h;
    const StartSource swap = makeStartSource(h, kSwap, 3, 2);
    ASSERT_TRUE(swap.planes);
    EXPECT_EQ(swap.planes->R, lvtest::pattern(3, 2, 1));
    const StartSource colour = makeStartSource(h, kPrimaryColor, 3, 2);
    ASSERT_TRUE(colour.planes);
    EXPECT_EQ(*colour.planes, lvtest::solid(3, 2, 30, 20, 10));
    EXPECT_EQ(colour.colour.g, 20);
    EXPECT_FALSE(makeStartSource(h, kNegative, 3, 2).planes);
    EXPECT_FALSE(makeStartSource(h, QStringLiteral("swap"), 3, 2).planes);
    // With ColourPlanes::Bytes even the colour text makes no planes.
    EXPECT_FALSE(makeStartSource(h, kPrimaryColor, 3, 2, ColourPlanes::Bytes).planes);

    // Families that paint the colour into their swap copy fetch the swap for every text.
    const auto painted = makeStartSource(h, kPrimaryColor, 3, 2, ColourPlanes::IntoSwapCopy).planes;
    EXPECT_EQ(*painted, lvtest::solid(3, 2, 30, 20, 10));
    EXPECT_EQ(makeStartSource(h, kNegative, 3, 2, ColourPlanes::IntoSwapCopy).planes->R, lvtest::pattern(3, 2, 1));

    // Made again, the colour is the one read before, not the host's colour now.
    host->setPrimaryColor(99);
    const Rgb before = colour.colour;
    // The colour passed in wins: the host's colour is now 99, yet the planes are 30, 20, 10.
    EXPECT_EQ(*remakeStartPlanes(h, kPrimaryColor, 3, 2, ColourPlanes::New, before), lvtest::solid(3, 2, 30, 20, 10));
    EXPECT_EQ(remakeStartPlanes(h, kNegative, 3, 2, ColourPlanes::IntoSwapCopy, before)->R, lvtest::pattern(3, 2, 1));
    // With ColourPlanes::New a filter text has nothing to remake.
    EXPECT_FALSE(remakeStartPlanes(h, kNegative, 3, 2, ColourPlanes::New, before));
}

// makeFilterSource filters the host's current frame into new planes and leaves the host buffer as
// it was. The expected planes come from running the same kernels on a copy of frame 1.
TEST_F(SourcePlanesTest, FilterSourcesFilterTheFrameInHandAndLeaveItAlone) {
    makeAnimation(3, 2, 2);
    HostObject h;
    h.Quo_GotoFrame(1);
    const RgbPlanes frame = h.getBuffer();
    const auto negative = makeFilterSource(h, kNegative, 3, 2);
    ASSERT_TRUE(negative);
    // Frame 1 is solid 11, 12, 13 here, so its negative is solid 244, 243, 242.
    EXPECT_EQ(*negative, lvtest::solid(3, 2, 255 - 11, 255 - 12, 255 - 13));
    for (const QString& text : {kRedChannel, kRedGreenChannels, kRedBlueChannels, kGreenBlueChannels, kGreyScale}) {
        RgbPlanes expected = frame;
        if (text == kGreyScale) kern::GreyScale(expected.R.data(), expected.G.data(), expected.B.data(), 3, 2);
        else kern::MixBufferChannels(expected.R.data(), expected.G.data(), expected.B.data(), 0, channelCode(text), 3, 2);
        EXPECT_EQ(*makeFilterSource(h, text, 3, 2), expected) << text.toStdString();
    }
    // kSwap is not a filter text, so it gives no planes.
    EXPECT_FALSE(makeFilterSource(h, kSwap, 3, 2));
    EXPECT_EQ(h.getBuffer(), frame);

    // The same filter on a copy of planes already in hand, which stay as they were.
    EXPECT_EQ(*filterCopy(frame, kNegative, 3, 2), *negative);
    EXPECT_FALSE(filterCopy(frame, kPrimaryColor, 3, 2));
    // filterCopy leaves its input untouched.
    EXPECT_EQ(frame, lvtest::animationFrame(3, 2, 1));
}
