#pragma once
// What the slides' and the pushes' tests check alike, on a 10 x 6 picture (W = 9, H = 5) of solid frames
// with a solid source: on a mixed frame the source shows inside one rectangle and the frame outside it, or
// the reverse. A plain run goes over frames 1..4 of 6 (three steps); a stored run over frames 2..5 of 6
// with a six-frame slot: To from frame 2 appends two stored frames, From to frame 3 inserts two.
#include "planes/ColorPlane.h"
#include "run/Call.h"
#include "run/SourceKind.h"
#include "support/Planes.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "support/WipeRegions.h"

#include <gtest/gtest.h>
#include <string>

namespace lvtest {

// The rectangles of the two middle steps of three, and which picture shows inside them.
struct Mixed {
    lv::wipes::Box step1, step2;
    bool sourceInside;
};

// Where a slide kind's moving picture lies at steps 1 and 2 of 3 on the fixture's picture, in the kind list's
// order: a slide-in's offset falls 6, 3 (W) or 3, 2 (H); a slide-out's rises 3, 6 or 2, 3.
struct SlideSteps {
    bool in;
    lv::wipes::Box step1, step2;
};
inline constexpr int32_t kOverlayW = 9, kOverlayH = 5;
inline constexpr SlideSteps kSlideSteps[] = {
    {true, {0, 0, 3, kOverlayH}, {0, 0, 6, kOverlayH}},                  // "Slide In From Left"
    {false, {0, 0, 6, kOverlayH}, {0, 0, 3, kOverlayH}},                 // "Slide Out To Left"
    {true, {6, 0, kOverlayW, kOverlayH}, {3, 0, kOverlayW, kOverlayH}},  // "Slide In From Right"
    {false, {3, 0, kOverlayW, kOverlayH}, {6, 0, kOverlayW, kOverlayH}}, // "Slide Out To Right"
    {true, {0, 0, kOverlayW, 2}, {0, 0, kOverlayW, 3}},                  // "Slide In From Top"
    {false, {0, 0, kOverlayW, 3}, {0, 0, kOverlayW, 2}},                 // "Slide Out To Top"
    {true, {0, 3, kOverlayW, kOverlayH}, {0, 2, kOverlayW, kOverlayH}},  // "Slide In From Bottom"
    {false, {0, 2, kOverlayW, kOverlayH}, {0, 3, kOverlayW, kOverlayH}}, // "Slide Out To Bottom"
};
// The source moves in a slide-in To and a slide-out From; the frame moves in the other two.
inline Mixed moving(const SlideSteps& k, bool to) { return {k.step1, k.step2, k.in == to}; }

class OverlayTest : public TransitionTest {
protected:
    OverlayTest() : TransitionTest(kOverlayW, kOverlayH, {250, 240, 230}) {}

    // To leaves frame 1 as it was and ends with the source on frame 4; From the reverse.
    void expectPlain(const std::string& name, lv::PlainProcedure p, bool to, const Mixed& m) {
        animation(6);
        p(lv::PlainCall(1, 4, lv::kSwap));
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
    }

    // A From run over 0..2 starts with its source: a flat fill of the primary colour (red in the lowest
    // byte) for "Primary Color" alone, the swap buffer's picture for any other text.
    void expectSourceTexts(lv::PlainProcedure from) {
        host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
        const struct {
            const char* text;
            Rgb source;
        } cases[] = {{"Primary Color", {30, 20, 10}},
                     {"Swap", {250, 240, 230}},
                     {"primary color", {250, 240, 230}},
                     {"Stored Animation #1", {250, 240, 230}}};
        for (const auto& c : cases) {
            animation(4);
            from(lv::PlainCall(0, 2, c.text));
            EXPECT_EQ(frame(0), solid(W, H, c.source.r, c.source.g, c.source.b)) << c.text;
            EXPECT_EQ(host->model().swap(quorvelle::Channel::B), lv::ColorPlane(W, H, 230)) << c.text;
        }
    }

    // The host calls of a plain run that visits frames from..to: no progress shown, the display cleared.
    static QStringList plainCalls(int from, int to) {
        QStringList c{"Quo_Lock", "Quo_ChangePointer(11)"};
        for (int i = from; i <= to; ++i)
            c << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << "Quo_SetRbuffer" << "Quo_SetGbuffer" << "Quo_SetBbuffer";
        return c << "Quo_SetProgress(0)" << "Quo_RestorePointer" << "Quo_Unlock";
    }

private:
    static ::testing::AssertionResult mixed(const lv::RgbPlanes& p, lv::wipes::Box b, bool sourceInside,
                                            const lv::RgbPlanes& source, const lv::RgbPlanes& frame) {
        return sourceInside ? regionIs(p, b, source, frame) : regionIs(p, b, frame, source);
    }
};

}  // namespace lvtest
