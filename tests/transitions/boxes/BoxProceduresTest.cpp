// The four plain box procedures on a 641 x 481 picture (W = 640, H = 480) over 0..2: the frames each one
// visits and mixes, and the thin end of a closing box.
#include "support/CentredChecks.h"
#include "support/ProcedureCase.h"
#include "transitions/boxes/Boxes.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::Box;
using lvtest::kOwn;
using lvtest::kSource;
using lvtest::Pic;

class BoxProceduresTest : public lvtest::CentredTest {
protected:
    BoxProceduresTest() : CentredTest(640, 480) {}
};

TEST_F(BoxProceduresTest, EachFrameOfTheRange) {
    // Step 1 of 2: columns 160..480, rows 120..360; the thin end is the pixel (320, 240).
    const Box half{160, 120, 480, 360}, thin{320, 240, 320, 240};
    expectRanges({
        {LV_PROCEDURE_CASE(BoxOpenTo), {kOwn, {Pic::OriginalFrame, {half}}, kSource}},
        {LV_PROCEDURE_CASE(BoxOpenFrom), {kSource, {Pic::Source, {half}}, kOwn}},
        {LV_PROCEDURE_CASE(BoxCloseTo), {kOwn, {Pic::Source, {half}}, {Pic::Source, {thin}}}},
        {LV_PROCEDURE_CASE(BoxCloseFrom), {kSource, {Pic::OriginalFrame, {half}}, kOwn}},
    });
}

TEST_F(BoxProceduresTest, AClosedBoxKeepsAtMostTwoByTwoPixelsOfTheFrame) {
    // H = 480 keeps row 240; W = 639 keeps no column (319.5 gives 320..319), 640 column 320, 638 column 319,
    // 637 columns 318 and 319 (318.5 gives 318).
    const struct {
        int32_t W;
        std::vector<Box> kept;
    } cases[] = {
        {639, {}}, {640, {{320, 240, 320, 240}}}, {638, {{319, 240, 319, 240}}}, {637, {{318, 240, 319, 240}}}};
    for (const auto& c : cases) {
        W = c.W;
        animation(3);
        runPlain(BoxCloseTo, 0, 2, kSwap);
        EXPECT_TRUE(holds(2, {Pic::Source, c.kept})) << "W = " << c.W;
    }
}
