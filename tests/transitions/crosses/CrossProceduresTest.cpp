// The four plain cross procedures over 0..2: the column band and the row band of each frame, and the
// rounding of both insets.
#include "support/CentredChecks.h"
#include "support/ProcedureCase.h"
#include "transitions/crosses/Crosses.h"

#include <gtest/gtest.h>

using namespace lv;
using lvtest::Box;
using lvtest::kOwn;
using lvtest::kSource;
using lvtest::Pic;
using lvtest::regionIs;

class CrossProceduresTest : public lvtest::CentredTest {
protected:
    CrossProceduresTest() : CentredTest(640, 480) {}
};

TEST_F(CrossProceduresTest, EachFrameOfTheRange) {
    // Step 1 of 2: columns 160..480 and rows 120..360; no cross is mixed at its thin end.
    const std::vector<Box> cross{{160, 0, 480, 480}, {0, 120, 640, 360}};
    expectRanges({
        {LV_PROCEDURE_CASE(CrossOpenTo), {kOwn, {Pic::OriginalFrame, cross}, kSource}},
        {LV_PROCEDURE_CASE(CrossOpenFrom), {kSource, {Pic::Source, cross}, kOwn}},
        {LV_PROCEDURE_CASE(CrossCloseTo), {kOwn, {Pic::Source, cross}, kSource}},
        {LV_PROCEDURE_CASE(CrossCloseFrom), {kSource, {Pic::OriginalFrame, cross}, kOwn}},
    });
}

TEST_F(CrossProceduresTest, BothInsetsRoundHalvesToEven) {
    // W = 639, H = 479: columns 160..479 (159.75) and rows 120..359 (119.75). W = 10, H = 6: 2.5 and 1.5
    // both give 2, so columns 2..8 and rows 2..4.
    const struct {
        int32_t W, H;
        std::vector<Box> cross;
    } cases[] = {{639, 479, {{160, 0, 479, 479}, {0, 120, 639, 359}}}, {10, 6, {{2, 0, 8, 6}, {0, 2, 10, 4}}}};
    for (const auto& c : cases) {
        W = c.W;
        H = c.H;
        animation(3);
        runPlain(CrossOpenTo, 0, 2, kSwap);
        EXPECT_TRUE(regionIs(frame(1), c.cross, swap(), own(1))) << c.W << " x " << c.H;
    }
}
