#pragma once
// What the slides' and the pushes' tests check alike, on a 10 x 6 picture (W = 9, H = 5) of solid frames
// with a solid source: on a mixed frame the source shows inside one rectangle and the frame outside it, or
// the reverse. A plain run goes over frames 1..4 of 6 (three steps); a stored run over frames 2..5 of 6
// with a six-frame slot: To from frame 2 appends two stored frames, From to frame 3 inserts two.
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/SourceKind.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/wipes/WipeRegions.h"

#include <gtest/gtest.h>
#include <string>

namespace lvtest {

// The rectangles of the two middle steps of three, and which picture shows inside them.
struct Mixed {
    lv::wipes::Box step1, step2;
    bool sourceInside;
};

class OverlayTest : public TransitionTest {
protected:
    OverlayTest() : TransitionTest(9, 5, {250, 240, 230}) {}

    // To leaves frame 1 as it was and ends with the source on frame 4; From the reverse.
    void expectPlain(const std::string& name, lv::PlainProcedure p, bool to, const Mixed& m) {
        animation(6);
        p(lv::PlainCall::over(1, 4, lv::kSwap));
        const lv::RgbPlanes S = swap();
        EXPECT_EQ(frame(0), own(0)) << name;
        EXPECT_EQ(frame(1), to ? own(1) : S) << name;
        EXPECT_TRUE(mixed(frame(2), m.step1, m.sourceInside, S, own(2))) << name << " step 1";
        EXPECT_TRUE(mixed(frame(3), m.step2, m.sourceInside, S, own(3))) << name << " step 2";
        EXPECT_EQ(frame(4), to ? S : own(4)) << name;
        EXPECT_EQ(frame(5), own(5)) << name;
        for (auto c : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B})
            EXPECT_EQ(host->model().swap(c), S[static_cast<int>(c)]) << name << ": the swap buffer is only read";
    }

    // To: frame 2 as it was, stored frames 1 and 2 mixed into frames 3 and 4, stored frames 3..5 after them.
    // From: stored frames 0..2 first, stored frames 3 and 4 mixed with the animation's frames 1 and 2, then
    // its frames 3..5.
    void expectStored(const std::string& name, lv::StoredProcedure p, bool to, const Mixed& m) {
        animation(6);
        writeSlot(tempDir.path(), 0, 6, W, H);
        p(lv::StoredCall{to ? 2 : 3, 0});
        ASSERT_EQ(host->model().totalFrames(), 8) << name;
        if (to) {
            for (int i = 0; i <= 2; ++i) EXPECT_EQ(frame(i), own(i)) << name << " frame " << i;
            EXPECT_TRUE(mixed(frame(3), m.step1, m.sourceInside, stored(1), own(3))) << name << " step 1";
            EXPECT_TRUE(mixed(frame(4), m.step2, m.sourceInside, stored(2), own(4))) << name << " step 2";
            for (int i = 5; i <= 7; ++i) EXPECT_EQ(frame(i), stored(i - 2)) << name << " frame " << i;
        } else {
            for (int i = 0; i <= 2; ++i) EXPECT_EQ(frame(i), stored(i)) << name << " frame " << i;
            EXPECT_TRUE(mixed(frame(3), m.step1, m.sourceInside, stored(3), own(1))) << name << " step 1";
            EXPECT_TRUE(mixed(frame(4), m.step2, m.sourceInside, stored(4), own(2))) << name << " step 2";
            for (int i = 5; i <= 7; ++i) EXPECT_EQ(frame(i), own(i - 2)) << name << " frame " << i;
        }
        expectHostGivenBack();
    }

private:
    static ::testing::AssertionResult mixed(const lv::RgbPlanes& p, lv::wipes::Box b, bool sourceInside,
                                            const lv::RgbPlanes& source, const lv::RgbPlanes& frame) {
        return sourceInside ? regionIs(p, b, source, frame) : regionIs(p, b, frame, source);
    }
};

}  // namespace lvtest
