// The stripe size group: what "Set Height" and "Set Width" ask, what they keep and show, and what a run gets.
#include "dialog/DialogProbe.h"
#include "dialog/StripeSizes.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <optional>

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

class StripeSizesTest : public lvtest::HostFixture {
protected:
    std::unique_ptr<lvtest::ProbeDialog> open() {
        lv::DialogDescription d = lvtest::probeDescription(calls);
        d.stripeSizes = true;
        d.layout.push_back({"lblHSize", "Size: 1 pixel high", 1800, 1200, 1695, 255});
        d.layout.push_back({"cmdHsize", "Set Height", 3480, 1200, 975, 255});
        d.layout.push_back({"lblVSize", "Size: 1 pixel wide", 1800, 1620, 1695, 255});
        d.layout.push_back({"cmdVsize", "Set Width", 3480, 1560, 975, 255});
        return std::make_unique<lvtest::ProbeDialog>(std::move(d));
    }
    lvtest::ProbeCalls calls;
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
        ASSERT_TRUE(d->stripeSizes);
        StripeSizes& s = *d->stripeSizes;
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
    EXPECT_EQ(first->stripeSizes->lblHSize->text(), "Size: 1 pixel high");
    EXPECT_EQ(first->stripeSizes->lblVSize->text(), "Size: 1 pixel wide");
    EXPECT_EQ(first->stripeSizes->cmdVsize->text(), "Set Width");
    ui.valueAnswers = {4, 3};
    first->stripeSizes->cmdVsize->click();
    first->stripeSizes->cmdHsize->click();
    EXPECT_EQ(second->stripeSizes->VSize, 2);

    first->cmd_Run_Click();  // the run gets the sizes as kept, doubled
    EXPECT_EQ(calls.snapshot.vSize, 8);
    EXPECT_EQ(calls.snapshot.hSize, 6);
    second->cmd_Run_Click();
    EXPECT_EQ(calls.snapshot.vSize, 2);
}

// Where the description asks for it, the theme lifts the first two options to just above the size labels'
// tops (worked out in twips, then cut to pixels); without it they stay where the layout put them.
TEST_F(StripeSizesTest, TheThemeCanSetTheOptionsOnTheSizeRows) {
    makeAnimation(9, 9, 3);
    for (const std::optional<int> above : {std::optional<int>(), std::optional<int>(5)}) {
        lv::DialogDescription d = lvtest::probeDescription(calls);
        d.stripeSizes = true;
        d.kind = KindControl::Options;
        d.kindName = "optDirection";
        d.kindEntries = {"Kind A", "Kind B"};
        d.optionsAboveSizes = above;
        d.layout.push_back({"optDirection(0)", "Kind A", 120, 1245, 1575, 375});
        d.layout.push_back({"optDirection(1)", "Kind B", 120, 1665, 1575, 375});
        d.layout.push_back({"lblHSize", "Size: 1 pixel high", 1800, 1320, 1695, 255});
        d.layout.push_back({"lblVSize", "Size: 1 pixel wide", 1800, 1740, 1695, 255});
        lvtest::ProbeDialog dialog(std::move(d));
        // 1315 and 1735 twips are 87 and 115 pixels; the layout's 1245 and 1665 are 83 and 111.
        EXPECT_EQ(dialog.kindOptions[0]->geometry(), QRect(8, above ? 87 : 83, 105, 25));
        EXPECT_EQ(dialog.kindOptions[1]->geometry(), QRect(8, above ? 115 : 111, 105, 25));
        EXPECT_EQ(dialog.stripeSizes->lblHSize->y(), 88);
    }
}
