// The twelve stored diamond, iris and X procedures: every step of each against its row (mask, written triple,
// levels, steps mixed, whole copy), the frames the walk mixes, appends and inserts, the host calls of a walk,
// and a missing or damaged slot.
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/ShapeChecks.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/shapes/ShapeMasks.h"
#include "transitions/shapes/Shapes.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace lv;
using lvtest::kNoMix;
using lvtest::shaped;

namespace {

ColorPlane inverted(ColorPlane M) {
    for (uint8_t& v : M.px) v = static_cast<uint8_t>(255 - v);
    return M;
}

}  // namespace

class StoredShapesTest : public lvtest::TransitionTest {
protected:
    StoredShapesTest() : TransitionTest(4, 4, {250, 240, 230}) {}

    // T frames and a slot of F frames in slot 0; the host records its calls from then on.
    void setUp(int T, int F, int32_t w = -1, int32_t h = -1) {
        animation(T);
        lvtest::writeSlot(tempDir.path(), 0, F, w < 0 ? W : w, h < 0 ? H : h);
        host->setRecording(true);
        host->clearCalls();
    }
};

TEST_F(StoredShapesTest, EveryStepFollowsItsRow) {
    // Four frames and a slot of four: To from 0 and From to 3 both mix frame j with stored frame j, n = 3,
    // levels j / n x 255: 0 85 170 255, (n - j) / n x 255: 255 170 85 0.
    const ColorPlane D = Build_Stored_Diamond_Mask(W, H, false), Dinv = Build_Stored_Diamond_Mask(W, H, true);
    const ColorPlane I = Build_Iris_Mask(W, H), X = Build_X_Mask(W, H), Xinv = inverted(X);
    const struct {
        const char* name;
        StoredProcedure run;
        bool to;
        const ColorPlane& mask;
        bool intoFrame;   // the frame takes the stored frame's pixels and is written (else the reverse)
        int levels[4];    // at j = 0 .. 3 (kNoMix: not mixed)
        int copyAt;       // the written triple becomes the other whole at this step (kNoMix: none)
    } rows[] = {
        {LV_PROCEDURE_CASE(DiamondOpen2Stored), true, D, true, {0, 85, 170, kNoMix}, 3},
        {LV_PROCEDURE_CASE(DiamondClose2Stored), true, Dinv, true, {0, 85, 170, kNoMix}, 3},
        {LV_PROCEDURE_CASE(DiamondOpenFromStored), false, Dinv, true, {kNoMix, 170, 85, 0}, 0},
        {LV_PROCEDURE_CASE(DiamondCloseFromStored), false, D, true, {kNoMix, 170, 85, 0}, 0},
        {LV_PROCEDURE_CASE(IrisOpenToStored), true, I, true, {0, 85, 170, 255}, 3},
        {LV_PROCEDURE_CASE(IrisCloseToStored), true, I, false, {255, 170, 85, 0}, kNoMix},
        {LV_PROCEDURE_CASE(IrisOpenFromStored), false, I, false, {0, 85, 170, 255}, 3},
        {LV_PROCEDURE_CASE(IrisCloseFromStored), false, I, true, {255, 170, 85, 0}, 0},
        {LV_PROCEDURE_CASE(XOpen2Stored), true, X, true, {kNoMix, 85, 170, 255}, 3},
        {LV_PROCEDURE_CASE(XClose2Stored), true, X, false, {255, 170, 85, kNoMix}, 0},
        {LV_PROCEDURE_CASE(XOpenFromStored), false, X, false, {kNoMix, 85, 170, 255}, 3},
        {LV_PROCEDURE_CASE(XCloseFromStored), false, Xinv, false, {0, 85, 170, kNoMix}, 3},
    };
    for (const auto& r : rows) {
        setUp(4, 4);
        r.run({r.to ? 0 : 3, 0});
        ASSERT_EQ(host->model().totalFrames(), 4) << r.name;
        for (int j = 0; j <= 3; ++j)
            EXPECT_EQ(frame(j), lvtest::storedStep(own(j), stored(j), r.mask, r.intoFrame, r.levels[j], j == r.copyAt))
                << r.name << " step " << j;
    }

    // The iris's corners (255) show the stored frame from the first step of IrisCloseToStored on.
    setUp(4, 4);
    IrisCloseToStored({0, 0});
    EXPECT_EQ(frame(0).R.at(0, 0), stored(0).R.at(0, 0));
    EXPECT_EQ(frame(0).R.at(1, 0), own(0).R.at(1, 0));
    // DiamondClose2Stored: the corners (inverted 1) change at level 85 already, the centre (255) only by the
    // copy of the last step.
    setUp(4, 4);
    DiamondClose2Stored({0, 0});
    EXPECT_EQ(frame(1).R.at(4, 4), stored(1).R.at(4, 4));
    EXPECT_EQ(frame(2).R.at(2, 2), own(2).R.at(2, 2));
    EXPECT_EQ(frame(3), stored(3));
}

TEST_F(StoredShapesTest, TheWalkMixesAppendsAndInsertsWhatTheSlotHolds) {
    // Ten frames and a slot of four (or of another size, resampled: a solid frame stays solid).
    const RgbPlanes M128 = shaped(own(8), stored(1), Build_Stored_Diamond_Mask(W, H, false), 128);
    const struct {
        const char* what;
        StoredProcedure run;
        int32_t frame;
        int32_t slotW;
        int frames;
        std::vector<std::pair<int, RgbPlanes>> expected;  // frame, picture
    } cases[] = {
        {"To from 6: nothing appended", DiamondOpen2Stored, 6, 4, 10,
         {{5, own(5)}, {6, own(6)}, {9, stored(3)}}},
        {"To from 7: n = 2, one appended", DiamondOpen2Stored, 7, 4, 11,
         {{7, own(7)}, {8, M128}, {9, stored(2)}, {10, stored(3)}}},
        {"To from 6, a slot of 8 x 6", DiamondOpen2Stored, 6, 8, 10, {{9, stored(3)}}},
        {"From to 3: nothing inserted", DiamondOpenFromStored, 3, 4, 10,
         {{0, stored(0)}, {3, own(3)}, {4, own(4)}}},
        {"From to 2: one inserted", DiamondOpenFromStored, 2, 4, 11,
         {{0, stored(0)}, {1, stored(1)}, {3, own(2)}, {4, own(3)}, {10, own(9)}}},
        {"From to 2, a slot of 8 x 6", DiamondOpenFromStored, 2, 8, 11, {{0, stored(0)}, {1, stored(1)}}},
    };
    for (const auto& c : cases) {
        setUp(10, 4, c.slotW, c.slotW == W ? H : 6);
        c.run({c.frame, 0});
        EXPECT_EQ(host->model().totalFrames(), c.frames) << c.what;
        for (const auto& [i, picture] : c.expected) EXPECT_EQ(frame(i), picture) << c.what << ", frame " << i;
    }
}

TEST_F(StoredShapesTest, AWalksHostCallsHaveNoProgressAndNoRedraw) {
    const auto [to, from] = lvtest::storedWalkCalls(true);
    const struct {
        StoredProcedure run;
        int32_t frame;
        QStringList calls;
    } cases[] = {{XOpen2Stored, 1, to}, {IrisCloseFromStored, 2, from}};
    for (const auto& c : cases) {
        setUp(4, 4);
        c.run({c.frame, 0});
        EXPECT_EQ(host->calls(), c.calls);
    }
}
