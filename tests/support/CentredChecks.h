#pragma once
// What the row, column, cross and box tests share: a picture whose swap buffer holds one colour, a frame's
// expected picture (its own or the source, with the other one inside some rectangles), and runs of a plain
// procedure over 0..2 checked frame by frame against a table.
#include "run/Call.h"
#include "run/SourceKind.h"
#include "support/TransitionTestKit.h"
#include "support/WipeRegions.h"

#include <gtest/gtest.h>
#include <vector>

namespace lvtest {

using lv::wipes::Box;

// A frame's expected picture: `outside` everywhere but in `boxes`, which hold the other picture.
enum class Pic { OriginalFrame, Source };
struct Holds {
    Pic outside;
    std::vector<Box> boxes = {};
};
inline const Holds kOwn{Pic::OriginalFrame}, kSource{Pic::Source};

// A plain run over 0..2 of four frames with the swap as source, and what frames 0, 1 and 2 then hold.
struct RangeCase {
    const char* name;
    lv::PlainProcedure proc;
    Holds frames[3];
};

class CentredTest : public TransitionTest {
protected:
    CentredTest(int32_t w, int32_t h) : TransitionTest(w, h, {250, 240, 230}) {}

    static void runPlain(lv::PlainProcedure p, int32_t first, int32_t last, const QString& source) {
        p(lv::PlainCall(first, last, source));
    }
    ::testing::AssertionResult holds(int i, const Holds& h) const {
        if (h.outside == Pic::OriginalFrame) return regionIs(frame(i), h.boxes, swap(), own(i));
        return regionIs(frame(i), h.boxes, own(i), swap());
    }
    void expectRanges(const std::vector<RangeCase>& cases) {
        for (const RangeCase& c : cases) {
            animation(4);
            runPlain(c.proc, 0, 2, lv::kSwap);
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(holds(i, c.frames[i])) << c.name << " frame " << i;
            EXPECT_EQ(frame(3), own(3)) << c.name;
            EXPECT_EQ(host->model().swap(quorvelle::Channel::G), lv::ColorPlane(W, H, 240)) << c.name;
        }
    }
};

}  // namespace lvtest
