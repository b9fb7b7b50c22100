// The twelve plain diamond, iris and X procedures: every frame of each variant against its mask and levels,
// the sources, the sources each variant makes again from frame to frame, and the host calls of a run.
#include "kernels/Kernels.h"
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/ShapeChecks.h"
#include "support/TransitionTestKit.h"
#include "transitions/shapes/ShapeMasks.h"
#include "transitions/shapes/Shapes.h"

#include <gtest/gtest.h>
#include <functional>

using namespace lv;
using lvtest::shaped;

namespace {

using Builder = ColorPlane (*)(int32_t, int32_t);

enum class Variant { OpenTo, OpenFrom, CloseTo, CloseFrom };

struct Procedure {
    const char* name;
    PlainProcedure run;
    Builder mask;
    Variant variant;
};

const Procedure kProcedures[] = {
    {LV_PROCEDURE_CASE(DiamondOpenTo), Build_Diamond_Mask, Variant::OpenTo},
    {LV_PROCEDURE_CASE(DiamondOpenFrom), Build_Diamond_Mask, Variant::OpenFrom},
    {LV_PROCEDURE_CASE(DiamondCloseTo), Build_Diamond_Mask, Variant::CloseTo},
    {LV_PROCEDURE_CASE(DiamondCloseFrom), Build_Diamond_Mask, Variant::CloseFrom},
    {LV_PROCEDURE_CASE(IrisOpenTo), Build_Iris_Mask, Variant::OpenTo},
    {LV_PROCEDURE_CASE(IrisOpenFrom), Build_Iris_Mask, Variant::OpenFrom},
    {LV_PROCEDURE_CASE(IrisCloseTo), Build_Iris_Mask, Variant::CloseTo},
    {LV_PROCEDURE_CASE(IrisCloseFrom), Build_Iris_Mask, Variant::CloseFrom},
    {LV_PROCEDURE_CASE(XOpenTo), Build_X_Mask, Variant::OpenTo},
    {LV_PROCEDURE_CASE(XOpenFrom), Build_X_Mask, Variant::OpenFrom},
    {LV_PROCEDURE_CASE(XCloseTo), Build_X_Mask, Variant::CloseTo},
    {LV_PROCEDURE_CASE(XCloseFrom), Build_X_Mask, Variant::CloseFrom},
};

}  // namespace

class ShapeProceduresTest : public lvtest::TransitionTest {
protected:
    ShapeProceduresTest() : TransitionTest(4, 4, {250, 240, 230}) {}
    RgbPlanes solid(int r, int g, int b) const { return lvtest::solid(W, H, r, g, b); }
    RgbPlanes filtered(int i, int code) const {
        RgbPlanes p = own(i);
        kern::MixBufferChannels(p.R.data(), p.G.data(), p.B.data(), 0, code, W, H);
        return p;
    }
};

TEST_F(ShapeProceduresTest, EachVariantsFramesFollowItsMaskAndLevels) {
    // Frames 1..3 of 5 with "Swap" (S): levels 0, 128, 255 rising, 255, 128, 0 falling.
    for (const Procedure& p : kProcedures) {
        animation(5);
        p.run(PlainCall(1, 3, kSwap));
        const ColorPlane M = p.mask(W, H);
        const RgbPlanes S = swap();
        switch (p.variant) {
            case Variant::OpenTo:  // the first frame as it was, the last the source whole
                EXPECT_EQ(frame(1), own(1)) << p.name;
                EXPECT_EQ(frame(2), shaped(own(2), S, M, 128)) << p.name;
                EXPECT_EQ(frame(3), S) << p.name << ": every cell, those at 255 too";
                break;
            case Variant::OpenFrom:  // the source whole, then the frame inside the shape, the last as it was
                EXPECT_EQ(frame(1), S) << p.name;
                EXPECT_EQ(frame(2), shaped(S, own(2), M, 128)) << p.name;
                EXPECT_EQ(frame(3), own(3)) << p.name;
                break;
            case Variant::CloseTo:  // the first frame shows the source only where the mask is 255
                EXPECT_EQ(frame(1), shaped(S, own(1), M, 255)) << p.name;
                EXPECT_EQ(frame(2), shaped(S, own(2), M, 128)) << p.name;
                EXPECT_EQ(frame(3), S) << p.name;
                break;
            case Variant::CloseFrom:  // the source whole first; frame end is not written
                EXPECT_EQ(frame(1), S) << p.name;
                EXPECT_EQ(frame(2), shaped(own(2), S, M, 128)) << p.name;
                EXPECT_EQ(frame(3), own(3)) << p.name;
                break;
        }
        EXPECT_EQ(frame(0), own(0)) << p.name;
        EXPECT_EQ(frame(4), own(4)) << p.name;
    }
    // The diamond never reaches 255: its CloseTo leaves the first frame as it was; the iris's corners and
    // the X's edge middles show the source there.
    animation(5);
    DiamondCloseTo(PlainCall(1, 3, kSwap));
    EXPECT_EQ(frame(1), own(1));
    animation(5);
    XCloseTo(PlainCall(1, 3, kSwap));
    EXPECT_NE(frame(1), own(1));
}

TEST_F(ShapeProceduresTest, AnIrisCellAboveTheByteChangesOnlyWithTheWholeCopy) {
    // 6 x 5: the last column's top cell would be 312; it holds 255, so level 128 leaves it.
    W = 5;
    animation(3);
    IrisOpenTo(PlainCall(0, 2, kSwap));
    EXPECT_EQ(frame(1).R.at(5, 0), own(1).R.at(5, 0));
    EXPECT_EQ(frame(1).R.at(4, 0), own(1).R.at(4, 0)) << "255 in the corner";
    EXPECT_EQ(frame(1).R.at(5, 2), 250) << "0 on the centre row";
    EXPECT_EQ(frame(2), swap());
}

TEST_F(ShapeProceduresTest, SourcesAreTheSwapTheColourOrEachFramesOwnFilteredCopy) {
    host->setPrimaryColor(64 + 128 * 256 + 255 * 65536);
    const ColorPlane M = Build_Diamond_Mask(W, H);
    const struct {
        const char* text;
        std::function<RgbPlanes(int)> source;  // S at frame i
    } cases[] = {
        {"Swap", [this](int) { return swap(); }},
        {"Primary Color", [this](int) { return solid(64, 128, 255); }},
        {"Red & Green Channels", [this](int i) { return filtered(i, 4); }},
        {"Red & Blue Channels", [this](int i) { return filtered(i, 5); }},
        {"Negative", [this](int i) { return solid(255 - (10 * i + 1), 255 - (10 * i + 2), 255 - (10 * i + 3)); }},
        {"swap", [this](int) { return swap(); }},  // no source of its own: the swap copy made for every text
    };
    for (const auto& c : cases) {
        animation(3);
        DiamondOpenTo(PlainCall(0, 2, c.text));
        EXPECT_EQ(frame(1), shaped(own(1), c.source(1), M, 128)) << c.text << ": made from frame 1 itself";
        EXPECT_EQ(frame(2), c.source(2)) << c.text;
        EXPECT_EQ(lvtest::swapNow(*host), swap()) << c.text << ": the swap buffer only read";
    }
}

TEST_F(ShapeProceduresTest, OnlyCloseToMakesSwapAndColourAgainEveryFrameAndTheColourIsReadOnce) {
    // The swap buffer holds 100 + i and the primary colour red 60 + i once the host is on frame i; before the
    // run the swap is (250, 240, 230) and the colour red 7.
    const ColorPlane M = Build_X_Mask(W, H);
    const RgbPlanes S0 = swap();
    auto swapAt = [this](int i) { return solid(100 + i, 100 + i, 100 + i); };
    const RgbPlanes red7 = solid(7, 0, 0);
    // "swap" keeps what the mix wrote: cells between 128 and 255 still hold frame 0 in frame 1.
    const RgbPlanes carried0 = shaped(S0, own(0), M, 255);
    const struct {
        const char* what;
        PlainProcedure run;
        const char* text;
        RgbPlanes frame1;
    } cases[] = {
        {"CloseTo, Swap: fetched at frame 1", XCloseTo, "Swap", shaped(swapAt(1), own(1), M, 128)},
        {"CloseTo, Primary Color: painted again, not read again", XCloseTo, "Primary Color",
         shaped(red7, own(1), M, 128)},
        {"CloseTo, swap: no source, nothing made again", XCloseTo, "swap", shaped(carried0, own(1), M, 128)},
        {"OpenFrom, Swap: carried from frame to frame", XOpenFrom, "Swap", shaped(S0, own(1), M, 128)},
    };
    for (const auto& c : cases) {
        animation(3);
        lvtest::runWhileRenewing(*host, c.run, c.text);
        EXPECT_EQ(frame(1), c.frame1) << c.what;
    }
}

TEST_F(ShapeProceduresTest, APlainRunNeitherLocksNorReportsAndEndsByRedrawing) {
    // CloseFrom over 1..3 writes frames 1 and 2 only.
    animation(5);
    host->setRecording(true);
    IrisCloseFrom(PlainCall(1, 3, kGreyScale));
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected;
    expected << "Quo_GotoFrame(1)" << set << "Quo_GotoFrame(2)" << set << "Quo_Refresh";
    EXPECT_EQ(host->calls(), expected);
}
