// What the circle dialog has besides the shape dialog (whose checks it joins in
// tests/transitions/shapes/frmShapesTest.cpp): the mask's drawing surface, its place and focus order, and a run
// drawing on it.
#include "run/SourceKind.h"
#include "support/DialogHelpers.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"
#include "transitions/circles/Circles.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace lv;

class frmCirclesTest : public lvtest::TransitionTest {
protected:
    frmCirclesTest() : TransitionTest(40, 30, {250, 240, 230}) {}
};

TEST_F(frmCirclesTest, ThePreviewBoxStandsInItsPlaceUntilARunDrawsTheMaskOnIt) {
    animation(6);
    frmCircles d;
    ASSERT_NE(d.PreviewBox, nullptr);
    EXPECT_EQ(d.PreviewBox->geometry(), QRect(112, 144, 25, 25));
    EXPECT_TRUE(d.PreviewBox->isVisibleTo(&d));
    // The focus passes "Save Undo", the box, then the kind list.
    EXPECT_EQ(lvtest::nextByTab(d.chkUndoSave), d.PreviewBox);
    EXPECT_EQ(lvtest::nextByTab(d.PreviewBox), d.cboTransitions);
    EXPECT_EQ(d.PreviewBox->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window))
        << "the platform's colours, not the theme's";
    EXPECT_EQ(d.snapshot().surface, d.PreviewBox) << "handed to every run, plain and stored";

    lvtest::range(d, 1, 4);
    d.cmd_Run_Click();  // CirclesOpenTo(1, 4, "Swap")
    EXPECT_EQ(frame(4), swap());
    EXPECT_EQ(d.PreviewBox->innerSize(), QSize(40, 30));
    // The smallest disc, radius 0.2 of R0 = 25.2, at the centre (19, 14): 255 - nearest(2.02).
    EXPECT_EQ(qRed(d.PreviewBox->image().pixel(19, 14)), 253);
    EXPECT_FALSE(d.PreviewBox->isVisibleTo(&d)) << "the picture-sized surface kept out of sight";
}
