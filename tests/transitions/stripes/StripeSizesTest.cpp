// The stripe size group: what "Set Height" and "Set Width" ask, what they keep and show, and what a run gets.
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "transitions/stripes/PushSlideStripes.h"
#include "transitions/stripes/StripeSizes.h"

#include <gtest/gtest.h>
#include <memory>

using namespace lv;

TEST(StripeSizeLabel, ShowsHalfTheKeptSize) {
    const struct {
        int16_t doubled;
        bool height;
        const char* text;
    } cases[] = {
        {2, true, "Size: 1 pixel high"},   {2, false, "Size: 1 pixel wide"},  {3, true, "Size: 1.5 pixels high"},
        {6, true, "Size: 3 pixels high"},  {10, false, "Size: 5 pixels wide"}, {479, false, "Size: 239.5 pixels wide"},
    };
    for (const auto& c : cases) EXPECT_EQ(stripeSizeLabel(c.doubled, c.height), c.text) << c.doubled;
}

TEST(StripeSize, ARunFindsTheDoubledSizesOrTheOpeningOnes) {
    RunSnapshot s;
    EXPECT_EQ(stripeSize(s, true), 2);
    EXPECT_EQ(stripeSize(s, false), 2);
    s.own = StripeSizeSettings{.HSize = 6, .VSize = 9};
    EXPECT_EQ(stripeSize(s, true), 6);
    EXPECT_EQ(stripeSize(s, false), 9);
}

class StripeSizesTest : public lvtest::HostFixture {
protected:
    std::unique_ptr<frmSlideStripes> open() { return std::make_unique<frmSlideStripes>(); }
};

struct SizeCase {
    int32_t W, H;      // the picture's highest indices
    bool height;       // "Set Height", else "Set Width"
    double answer;     // -1: cancelled
    const char* asked; // the box as the host shows it
    int16_t kept;
    const char* label;
};

TEST_F(StripeSizesTest, EachButtonAsksUpToHalfThePictureAndKeepsTwiceTheAnswer) {
    const SizeCase cases[] = {
        {639, 480, true, 3, "value: Set Horizontal Stripe Size [1..240]", 6, "Size: 3 pixels high"},
        {639, 480, true, 1, "value: Set Horizontal Stripe Size [1..240]", 2, "Size: 1 pixel high"},
        {639, 479, true, 1.5, "value: Set Horizontal Stripe Size [1..239.5]", 3, "Size: 1.5 pixels high"},
        {639, 479, true, 500, "value: Set Horizontal Stripe Size [1..239.5]", 479, "Size: 239.5 pixels high"},
        {640, 479, false, 5, "value: Set Horizontal Stripe Size [1..320]", 10, "Size: 5 pixels wide"},
        // A cancel, and an answer below 1 that only a picture of one row or column allows, keep the size.
        {639, 479, true, -1, "value: Set Horizontal Stripe Size [1..239.5]", 2, "Size: 1 pixel high"},
        {639, 1, true, 1, "value: Set Horizontal Stripe Size [1..0.5]", 2, "Size: 1 pixel high"},
        {0, 479, false, 1, "value: Set Horizontal Stripe Size [1..0]", 2, "Size: 1 pixel wide"},
    };
    for (const SizeCase& c : cases) {
        makeAnimation(c.W, c.H, 3);
        auto d = open();
        StripeSizes& s = d->stripeSizes;
        s.lblHSize->clear();
        s.lblVSize->clear();
        ui.log.clear();
        ui.valueAnswers = {c.answer};
        (c.height ? s.cmdHsize : s.cmdVsize)->click();
        EXPECT_EQ(ui.log, QStringList{c.asked}) << c.W << "x" << c.H << " " << c.answer;
        EXPECT_EQ(c.height ? s.HSize : s.VSize, c.kept) << c.answer;
        EXPECT_EQ(c.height ? s.VSize : s.HSize, 2) << c.answer;
        EXPECT_EQ((c.height ? s.lblHSize : s.lblVSize)->text(), c.label) << c.answer << " (written also after a cancel)";
    }
}

TEST_F(StripeSizesTest, EveryDialogStartsAtOnePixelAndKeepsItsOwnPair) {
    makeAnimation(99, 99, 10);
    auto first = open();
    auto second = open();
    EXPECT_EQ(first->stripeSizes.lblHSize->text(), "Size: 1 pixel high");
    EXPECT_EQ(first->stripeSizes.lblVSize->text(), "Size: 1 pixel wide");
    EXPECT_EQ(first->stripeSizes.cmdVsize->text(), "Set Width");
    ui.valueAnswers = {4, 3};
    first->stripeSizes.cmdVsize->click();
    first->stripeSizes.cmdHsize->click();
    EXPECT_EQ(second->stripeSizes.VSize, 2);

    // A run gets the sizes as kept, doubled.
    EXPECT_EQ(stripeSize(first->snapshot(), false), 8);
    EXPECT_EQ(stripeSize(first->snapshot(), true), 6);
    EXPECT_EQ(stripeSize(second->snapshot(), false), 2);
}

// The push stripe dialog's theme lifts its two options to just above the size labels' tops (worked out in
// twips, then cut to pixels); the slide stripe dialog's stay where the layout put them.
TEST_F(StripeSizesTest, ThePushStripeThemeSetsTheOptionsOnTheSizeRows) {
    makeAnimation(9, 9, 3);
    frmPushStripes push;
    // 1315 and 1735 twips are 87 and 115 pixels; the layout's 1245 and 1665 would be 83 and 111.
    EXPECT_EQ(push.optDirection[0]->geometry(), QRect(8, 87, 105, 25));
    EXPECT_EQ(push.optDirection[1]->geometry(), QRect(8, 115, 105, 25));
    EXPECT_EQ(push.stripeSizes.lblHSize->y(), 88);
    auto slide = open();
    EXPECT_EQ(slide->optDirection[0]->geometry(), QRect(8, 75, 105, 25));
    EXPECT_EQ(slide->optDirection[1]->geometry(), QRect(8, 103, 105, 25));
}
