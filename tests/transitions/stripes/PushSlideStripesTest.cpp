// The eight push stripe and eight slide stripe procedures: the positions each frame gets, the ends of the
// range, the sources, the frames a run visits and the stored walks.
#include "run/SourceKind.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/ProcedureCase.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stripes/PushSlideStripes.h"
#include "transitions/stripes/StripeChecks.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace lv;
using lvtest::striped;
using lvtest::StripeKernel;

namespace {

const StripeKernel& kPush = kern::PushStripeMix;
const StripeKernel& kSlide = kern::SlideStripeMix;

// A picture whose every column and row differs from its neighbours for 256 steps, so that a picture moved by
// any distance below that shows it.
RgbPlanes ramp(int32_t W, int32_t H, int salt) {
    RgbPlanes p(W, H);
    for (int c = 0; c < 3; ++c)
        for (int32_t y = 0; y <= H; ++y)
            for (int32_t x = 0; x <= W; ++x) p[c].at(x, y) = static_cast<uint8_t>((7 * x + 5 * y + salt + 85 * c) & 255);
    return p;
}

}  // namespace

class PushSlideStripesTest : public lvtest::TransitionTest {
protected:
    PushSlideStripesTest() : TransitionTest(63, 47, {}) {}

    RgbPlanes swap() const override { return ramp(W, H, 0); }
    RgbPlanes slotFrame(int k) const { return ramp(W, H, 40 * k + 9); }
    void slot(int n, int frames) {
        lvtest::writeSlot(tempDir.path(), n, frames, W, H, [this](int k) { return slotFrame(k); });
    }
    // The dialog's sizes: HSize 6 (stripes 3 high), VSize 8 (4 wide).
    static RunSnapshot sizes() {
        return {.own = StripeSizeSettings{.HSize = 6, .VSize = 8}};
    }
    static void runPlain(PlainProcedure p, int32_t first, int32_t last, const QString& source) {
        PlainCall call{first, last, source};
        call.snapshot = sizes();
        p(call);
    }
    static lvtest::StripeCall across(int32_t position) { return {6, position, 1}; }
    static lvtest::StripeCall down(int32_t position) { return {8, position, 2}; }
};

// What a frame of the range shows: the kernel's work at a position, the frame's own picture, or the source.
constexpr int kOwn = -1, kSource = -2;

struct PlainCase {
    const char* name;
    PlainProcedure proc;
    const StripeKernel& kernel;
    bool to, across;
    int32_t W, H;
    std::vector<int> frames;  // frames 1 .. n of a run over 1 .. n
};

// Each case checks the kernel's calls (which kernel, on which frame, with which size, position and code) and
// the pictures they leave.
TEST_F(PushSlideStripesTest, EachFrameOfAPlainRunGetsItsPosition) {
    const std::vector<int> eleven = {0, 64, 128, 192, 256, 320, 383, 447, 511, 575, 639};
    const PlainCase cases[] = {
        // The push To runs give the kernel only the frames between the ends: 319.5, 320.5 and 239.5 to 320, 320
        // and 240; 159.75, 319.5, 479.25 and 160.25, 320.5, 480.75.
        {"PushHStripesTo W 639", PushHStripesTo, kPush, true, true, 639, 7, {kOwn, 320, kSource}},
        {"PushHStripesTo W 641", PushHStripesTo, kPush, true, true, 641, 7, {kOwn, 320, kSource}},
        {"PushVStripesTo H 479", PushVStripesTo, kPush, true, false, 9, 479, {kOwn, 240, kSource}},
        {"PushHStripesTo 4 W 639", PushHStripesTo, kPush, true, true, 639, 7, {kOwn, 160, 320, 479, kSource}},
        {"PushHStripesTo 4 W 641", PushHStripesTo, kPush, true, true, 641, 7, {kOwn, 160, 320, 481, kSource}},
        // The horizontal From moves both ends; the vertical one copies the source into the first frame and
        // stops before the last.
        {"PushHStripesFrom W 639", PushHStripesFrom, kPush, false, true, 639, 7, {0, 320, 639}},
        {"PushVStripesFrom H 479", PushVStripesFrom, kPush, false, false, 9, 479, {kSource, 240, kOwn}},
        // Slides move every frame.
        {"SlideHStripesTo W 639", SlideHStripesTo, kSlide, true, true, 639, 7, {0, 320, 639}},
        {"SlideHStripesTo W 641", SlideHStripesTo, kSlide, true, true, 641, 7, {0, 320, 641}},
        {"SlideVStripesTo H 479", SlideVStripesTo, kSlide, true, false, 9, 479, {0, 240, 479}},
        {"SlideHStripesFrom W 641", SlideHStripesFrom, kSlide, false, true, 641, 7, {0, 320, 641}},
        {"SlideVStripesFrom H 479", SlideVStripesFrom, kSlide, false, false, 9, 479, {0, 240, 479}},
        {"SlideHStripesTo 11 W 639", SlideHStripesTo, kSlide, true, true, 639, 7, eleven},
        {"SlideHStripesFrom 11 W 639", SlideHStripesFrom, kSlide, false, true, 639, 7, eleven},
    };
    for (const PlainCase& c : cases) {
        W = c.W;
        H = c.H;
        const int n = static_cast<int>(c.frames.size());
        animation(n + 2);
        lvtest::KernelSpy spy;
        spy.watch<kern::PushStripeMix>();
        spy.watch<kern::SlideStripeMix>();
        runPlain(c.proc, 1, n, kSwap);
        // horizontal stripes moving in To are moved into the frame, without the kernel: their frames say it all
        std::vector<lvtest::KernelCall> calls;
        for (int i = 1; i <= n; ++i)
            if (const int p = c.frames[static_cast<size_t>(i - 1)]; p >= 0 && !(c.to && c.across))
                calls.push_back({c.kernel.name(), i, {c.W, c.H, c.across ? 6 : 8, p, c.across ? 1 : 2}});
        ASSERT_EQ(spy.calls.size(), calls.size()) << c.name;
        for (size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(spy.calls[k].name, calls[k].name) << c.name;
            EXPECT_EQ(spy.calls[k].frame, calls[k].frame) << c.name;
            EXPECT_EQ(spy.calls[k].scalars, calls[k].scalars) << c.name << ", call " << k;
        }
        EXPECT_EQ(frame(0), own(0)) << c.name;
        EXPECT_EQ(frame(n + 1), own(n + 1)) << c.name;
        for (int i = 1; i <= n; ++i) {
            const int shows = c.frames[static_cast<size_t>(i - 1)];
            const lvtest::StripeCall call = c.across ? across(shows) : down(shows);
            const RgbPlanes expected = shows == kOwn      ? own(i)
                                       : shows == kSource ? swap()
                                       : c.to             ? striped(swap(), own(i), {call}, c.kernel)
                                                          : striped(own(i), swap(), {call}, c.kernel);
            EXPECT_EQ(frame(i), expected) << c.name << ", frame " << i;
            // The kernel's ends: position 0 shows the picture moved over, the whole travel the one moved in.
            const int32_t d = c.across ? c.W : c.H;
            if (shows == 0 || shows == d) {
                EXPECT_EQ(frame(i), (shows == 0) == c.to ? own(i) : swap()) << c.name << ", end frame " << i;
            }
        }
        EXPECT_EQ(host->model().swap(quorvelle::Channel::G), swap().G) << c.name << ": the swap buffer only read";
    }
}

// To paints the colour into the swap copy fetched for each frame, From once into the copy fetched first.
TEST_F(PushSlideStripesTest, ThePrimaryColourIsPaintedIntoTheSourceOfEveryFrame) {
    // W = 63: frame 2 of 1..3 at 32 (31.5); H = 47: at 24 (23.5).
    host->setPrimaryColor(64 + 128 * 256 + 255 * 65536);
    const RgbPlanes colour = lvtest::solid(W, H, 64, 128, 255);
    animation(5);
    lvtest::KernelSpy spy;
    spy.watch<kern::FillBufferColor>();
    runPlain(PushHStripesTo, 1, 3, kPrimaryColor);
    EXPECT_EQ(spy.perFrame("FillBufferColor"), (std::map<int32_t, int>{{2, 1}, {3, 1}})) << "after each fresh fetch";
    EXPECT_EQ(frame(1), own(1));
    EXPECT_EQ(frame(2), striped(colour, own(2), {across(32)}, kPush));
    EXPECT_EQ(frame(3), colour) << "one plain colour, column W and row H included";
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), swap().R);

    animation(5);
    spy.calls.clear();
    runPlain(SlideVStripesFrom, 1, 3, kPrimaryColor);
    EXPECT_EQ(spy.count("FillBufferColor"), 1) << "once, before the walk";
    EXPECT_EQ(frame(1), colour);
    EXPECT_EQ(frame(2), striped(own(2), colour, {down(24)}, kSlide));
    EXPECT_EQ(frame(3), own(3));
}

struct VisitCase {
    PlainProcedure proc;
    const char* name;
    std::vector<int> visited;  // of a run over 1 .. 3
};

TEST_F(PushSlideStripesTest, APlainRunIsLockedFirstAndVisitsItsFramesWithoutProgress) {
    const VisitCase cases[] = {
        {PushHStripesTo, "PushHStripesTo", {2, 3}},       {PushVStripesTo, "PushVStripesTo", {2, 3}},
        {PushHStripesFrom, "PushHStripesFrom", {1, 2, 3}}, {PushVStripesFrom, "PushVStripesFrom", {1, 2}},
        {SlideHStripesTo, "SlideHStripesTo", {1, 2, 3}},   {SlideVStripesTo, "SlideVStripesTo", {1, 2, 3}},
        {SlideHStripesFrom, "SlideHStripesFrom", {1, 2, 3}}, {SlideVStripesFrom, "SlideVStripesFrom", {1, 2, 3}},
    };
    for (const VisitCase& c : cases) {
        animation(5);
        host->clearCalls();
        host->setRecording(true);
        runPlain(c.proc, 1, 3, kSwap);
        host->setRecording(false);
        QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
        for (int i : c.visited)
            expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << "Quo_SetRbuffer" << "Quo_SetGbuffer"
                     << "Quo_SetBbuffer";
        expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
        EXPECT_EQ(host->calls(), expected) << c.name;
    }
}

// What a frame of a stored run shows: one of the animation's own frames, a stored frame, or the two moved
// by the kernel at a position.
struct Shown {
    int own = -1, stored = -1, position = -1;
};
Shown keeps(int i) { return {i, -1, -1}; }
Shown takes(int k) { return {-1, k, -1}; }
Shown moved(int i, int k, int position) { return {i, k, position}; }

struct StoredCase {
    const char* name;
    StoredProcedure proc;
    const StripeKernel& kernel;
    bool to, across;
    int T, frame, F;
    int firstMoved;              // the frame of the kernel's first call
    std::vector<int> positions;  // of the kernel's calls, one frame after another
    std::vector<Shown> frames;   // the whole animation after the run
};

TEST_F(PushSlideStripesTest, StoredRunsPairTheFramesAndKeepOrLeaveOutTheEnds) {
    // W = 63, H = 47.
    const StoredCase cases[] = {
        // s = T - F: nothing appended; frame s moved at 0 (its own), the last frame the stored one as it is.
        // Steps of 5 over 63: 12.6, 25.2, 37.8, 50.4.
        {LV_PROCEDURE_CASE(PushHStripes2Stored), kPush, true, true, 10, 4, 6, 4, {0, 13, 25, 38, 50},
         {keeps(0), keeps(1), keeps(2), keeps(3), keeps(4), moved(5, 1, 13), moved(6, 2, 25), moved(7, 3, 38),
          moved(8, 4, 50), takes(5)}},
        // e = F - 1: nothing inserted; frame 0 moved at 0 (the stored one), frame e its own. Steps of 5 over 47:
        // 9.4, 18.8, 28.2, 37.6.
        {LV_PROCEDURE_CASE(PushVStripesFromStored), kPush, false, false, 8, 5, 6, 0, {0, 9, 19, 28, 38},
         {takes(0), moved(1, 1, 9), moved(2, 2, 19), moved(3, 3, 28), moved(4, 4, 38), keeps(5), keeps(6),
          keeps(7)}},
        // Slides move both ends; stored 5 .. 7 appended. Steps of 4 over 47: 11.75, 23.5, 35.25.
        {LV_PROCEDURE_CASE(SlideVStripes2Stored), kSlide, true, false, 10, 5, 8, 5, {0, 12, 24, 35, 47},
         {keeps(0), keeps(1), keeps(2), keeps(3), keeps(4), keeps(5), moved(6, 1, 12), moved(7, 2, 24),
          moved(8, 3, 35), takes(4), takes(5), takes(6), takes(7)}},
        // Stored 0 .. 6 inserted; the animation's 0 .. 2 over stored 7 .. 9 at 0, 32 (31.5) and 63.
        {LV_PROCEDURE_CASE(SlideHStripesFromStored), kSlide, false, true, 5, 2, 10, 7, {0, 32, 63},
         {takes(0), takes(1), takes(2), takes(3), takes(4), takes(5), takes(6), takes(7), moved(1, 8, 32), keeps(2),
          keeps(3), keeps(4)}},
    };
    for (const StoredCase& c : cases) {
        animation(c.T);
        slot(2, c.F);
        lvtest::KernelSpy spy;
        spy.watch<kern::PushStripeMix>();
        spy.watch<kern::SlideStripeMix>();
        c.proc(StoredCall{c.frame, 2, sizes()});
        if (c.to && c.across) {  // moved into the frame, without the kernel: the frames below say where
            EXPECT_TRUE(spy.calls.empty()) << c.name;
        } else {
            std::map<int32_t, int> moves;
            for (int k = 0; k < static_cast<int>(c.positions.size()); ++k) moves[c.firstMoved + k] = 1;
            EXPECT_EQ(spy.perFrame(c.kernel.name()), moves) << c.name;
            EXPECT_EQ(spy.scalars(c.kernel.name(), 3), std::vector<int64_t>(c.positions.begin(), c.positions.end()))
                << c.name;
            EXPECT_EQ(spy.scalars(c.kernel.name(), 2), std::vector<int64_t>(c.positions.size(), c.across ? 6 : 8))
                << c.name;
            EXPECT_EQ(spy.calls.size(), c.positions.size()) << c.name;
        }
        ASSERT_EQ(host->model().totalFrames(), static_cast<int>(c.frames.size())) << c.name;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Shown& s = c.frames[i];
            const lvtest::StripeCall call = c.across ? across(s.position) : down(s.position);
            const RgbPlanes expected = s.stored < 0 ? own(s.own)
                                       : s.own < 0  ? slotFrame(s.stored)
                                       : c.to       ? striped(slotFrame(s.stored), own(s.own), {call}, c.kernel)
                                                    : striped(own(s.own), slotFrame(s.stored), {call}, c.kernel);
            EXPECT_EQ(frame(static_cast<int>(i)), expected) << c.name << ", frame " << i;
        }
    }
}

TEST_F(PushSlideStripesTest, AStoredRangeTheSlotCannotServeIsRefused) {
    // T = 10, F = 8: To from 2 .. 7, From to 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 7, true}, {true, 8, false}, {false, 1, false},
                            {false, 7, true}, {false, 8, false}},
                           PushVStripes2Stored, SlideHStripesFromStored, [this] { animation(10); });
}
