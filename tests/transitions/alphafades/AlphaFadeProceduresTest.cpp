// The four alpha fades on a 3 x 2 picture (W = 2, H = 1) whose swap buffer is grey 200: the levels of every
// frame, the alpha plane's say over each pixel, every source through the fades' own step, and the stored runs'
// mixed, appended and inserted frames.
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/alphafades/AlphaFades.h"
#include "transitions/fades/Fades.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::plane;
using lvtest::solid;

namespace {

// MixBuffers on one byte: keep % of v and the rest of o, rounded halves to even.
int mixed(int keep, int v, int o) { return static_cast<int>(std::nearbyint((keep * v + (100 - keep) * o) / 100.0)); }

RgbPlanes mixedPicture(int keep, const RgbPlanes& v, const RgbPlanes& o) {
    RgbPlanes p = v;
    for (int c = 0; c < 3; ++c)
        for (size_t k = 0; k < p[c].size(); ++k) p[c].px[k] = static_cast<uint8_t>(mixed(keep, v[c].px[k], o[c].px[k]));
    return p;
}

const QStringList kSet{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};

}  // namespace

class AlphaFadeProceduresTest : public lvtest::TransitionTest {
protected:
    AlphaFadeProceduresTest() : TransitionTest(2, 1, {200, 200, 200}) {}

    void setAlpha(int v) { host->model().setAlpha(ColorPlane(W, H, static_cast<uint8_t>(v))); }
    // An animation whose frames are all black.
    void blackAnimation(int frames) {
        animation(frames);
        for (int i = 0; i < frames; ++i)
            for (auto c : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B})
                host->model().setFrame(c, ColorPlane(W, H, 0), i);
    }
};

struct GreyCase {
    PlainProcedure proc;
    int32_t last;
    std::vector<int> grey;  // frames 0..last
};

TEST_F(AlphaFadeProceduresTest, BlackFramesFadeIntoAndOutOfTheSwapAtTheirLevels) {
    // Alpha 255: frame i takes keep % of black and the rest of 200. Span 40 tells the quotient first apart:
    // the keep of AFadeTo's frame 17 and AFadeFrom's frame 23 is 57 (86), where the product first gives 58 (84).
    const GreyCase cases[] = {
        {AFadeTo, 8, {0, 24, 50, 76, 100, 124, 150, 176, 200}},
        {AFadeFrom, 8, {200, 176, 150, 124, 100, 76, 50, 24, 0}},
    };
    for (const GreyCase& c : cases) {
        blackAnimation(c.last + 2);
        setAlpha(255);
        c.proc(PlainCall{0, c.last, kSwap});
        for (int i = 0; i <= c.last; ++i)
            EXPECT_EQ(frame(i), solid(W, H, c.grey[i], c.grey[i], c.grey[i])) << "frame " << i;
        EXPECT_EQ(frame(c.last + 1), solid(W, H, 0, 0, 0));
        EXPECT_EQ(host->model().currentFrame(), c.last) << "left on the last frame";
        for (auto ch : {quorvelle::Channel::R, quorvelle::Channel::G, quorvelle::Channel::B})
            EXPECT_EQ(host->model().swap(ch), ColorPlane(W, H, 200)) << "the swap buffer is only read";
    }
    blackAnimation(41);
    setAlpha(255);
    AFadeTo(PlainCall{0, 40, kSwap});
    EXPECT_EQ(frame(17), solid(W, H, 86, 86, 86));
    blackAnimation(41);
    setAlpha(255);
    AFadeFrom(PlainCall{0, 40, kSwap});
    EXPECT_EQ(frame(23), solid(W, H, 86, 86, 86));
}

TEST_F(AlphaFadeProceduresTest, EachPixelTakesTheFadeAsItsAlphaAllows) {
    // Alpha 0 keeps the frame, 255 takes the source, 128 blends (v x 127 + 200 x 128) / 255. AFadeTo's frame
    // last is the source's, AFadeFrom's frame first.
    const ColorPlane alpha = plane(W, H, {0, 255, 128, 128, 255, 0});
    auto blend = [this](int r, int g, int b) {
        RgbPlanes p;
        p.R = plane(W, H, {r, 200, 0, 0, 200, r});
        p.G = plane(W, H, {g, 200, 0, 0, 200, g});
        p.B = plane(W, H, {b, 200, 0, 0, 200, b});
        return p;
    };
    RgbPlanes to = blend(21, 22, 23);
    for (int c = 0; c < 3; ++c) to[c].px[2] = to[c].px[3] = static_cast<uint8_t>(c == 2 ? 112 : 111);
    RgbPlanes from = blend(1, 2, 3);
    for (int c = 0; c < 3; ++c) from[c].px[2] = from[c].px[3] = static_cast<uint8_t>(c == 2 ? 102 : 101);

    animation(3);
    host->model().setAlpha(alpha);
    AFadeTo(PlainCall{0, 2, kSwap});
    EXPECT_EQ(frame(0), own(0));
    EXPECT_EQ(frame(2), to);
    EXPECT_EQ(host->model().alpha(), alpha) << "the alpha plane is only read";

    animation(3);
    host->model().setAlpha(alpha);
    AFadeFrom(PlainCall{0, 2, kSwap});
    EXPECT_EQ(frame(0), from);
    EXPECT_EQ(frame(2), own(2));
}

TEST_F(AlphaFadeProceduresTest, WithFullAlphaEverySourceGivesThePlainFade) {
    // Over 0..4 both kinds of level agree, so each source text must step each frame exactly as the fades do.
    const QStringList texts = sourceListFade().mid(0, 12) << "Nothing Of That Name";
    struct Pair {
        PlainProcedure alpha, plain;
    };
    for (const Pair& p : {Pair{AFadeTo, FadeTo}, Pair{AFadeFrom, FadeFrom}})
        for (const QString& text : texts) {
            animation(6);
            host->setPrimaryColor(0x332211);
            p.plain(PlainCall{0, 4, text});
            const std::vector<RgbPlanes> faded = frames();
            animation(6);
            setAlpha(255);
            p.alpha(PlainCall{0, 4, text});
            EXPECT_EQ(frames(), faded) << text.toStdString();
        }
}

TEST_F(AlphaFadeProceduresTest, WhereTheAlphaIsZeroNoFrameChanges) {
    for (PlainProcedure p : {AFadeTo, AFadeFrom})
        for (const QString& text : {kSwap, kGreyScale, kWhiteNoise}) {
            animation(5);
            setAlpha(0);
            p(PlainCall{0, 4, text});
            EXPECT_TRUE(unchanged(5)) << text.toStdString();
        }
    lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
    for (bool to : {true, false}) {
        animation(5);
        setAlpha(0);
        to ? AFade2Stored({0, 0}) : AFadeFromStored({4, 0});
        EXPECT_TRUE(unchanged(5)) << to;
    }
}

TEST_F(AlphaFadeProceduresTest, APlainRunIsLockedThroughoutAndShowsNoProgress) {
    animation(4);
    setAlpha(255);
    host->setRecording(true);
    AFadeFrom(PlainCall{1, 3, "GreyScale"});
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    for (int i = 1; i <= 3; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << kSet;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

struct StoredCase {
    bool to;
    int32_t frame;  // s (To) or e (From); T = 6
    int slotFrames;
    int added;      // stored frames appended (To) or inserted (From)
};

TEST_F(AlphaFadeProceduresTest, StoredFadesMixEveryFrameAndAddTheRestUnmasked) {
    // Span 4: the stored frame keeps x = 0, 25, 50, 75, 100 (To) or 100 .. 0 (From) of itself, the rest of the
    // frame; with alpha 255 that is the frame, with alpha 0 the frame stays. Added stored frames are never masked.
    const StoredCase cases[] = {{true, 1, 5, 0}, {true, 1, 7, 2}, {false, 4, 5, 0}, {false, 4, 7, 2}};
    for (const StoredCase& c : cases)
        for (int alpha : {255, 0}) {
            lvtest::writeSlot(tempDir.path(), 1, c.slotFrames, W, H);
            animation(6);
            setAlpha(alpha);
            c.to ? AFade2Stored({c.frame, 1}) : AFadeFromStored({c.frame, 1});
            const std::string what = (c.to ? "To, " : "From, ") + std::to_string(c.slotFrames) + " stored, alpha " +
                                     std::to_string(alpha);
            ASSERT_EQ(host->model().totalFrames(), 6 + c.added) << what;
            const int firstMixed = c.to ? c.frame : c.added;
            for (int j = 0; j <= 4; ++j) {
                const int i = firstMixed + j;
                const int x = c.to ? 25 * j : 100 - 25 * j;
                const RgbPlanes before = own(c.to ? i : j);
                const RgbPlanes expected = alpha ? mixedPicture(x, stored(c.to ? j : i), before) : before;
                EXPECT_EQ(frame(i), expected) << what << ", frame " << i;
            }
            for (int k = 0; k < c.added; ++k) {
                const int added = c.to ? 6 + k : k;
                EXPECT_EQ(frame(added), stored(c.to ? 5 + k : k)) << what << ", added frame " << added;
            }
            if (c.to) EXPECT_EQ(frame(0), own(0)) << what;
            else EXPECT_EQ(frame(6 + c.added - 1), own(5)) << what;
            EXPECT_EQ(host->model().currentFrame(), c.to ? 5 + c.added : 4 + c.added) << what;
        }
}

TEST_F(AlphaFadeProceduresTest, FromStoredGoesToItsFirstMixedFrameOnceTheHeadIsIn) {
    // T = 4, e = 2, a 5-frame slot: two stored frames inserted, each after a move to frame 2; then frame 2
    // again before the alpha plane is read, and the mix over frames 2..4.
    animation(4);
    setAlpha(255);
    lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
    host->setRecording(true);
    AFadeFromStored({2, 0});
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)"};
    for (int k = 0; k < 2; ++k)
        expected << "Quo_GotoFrame(2)" << QStringLiteral("Quo_GotoFrame(%1)").arg(k)
                 << QStringLiteral("Quo_InsertFrame(%1)").arg(k) << QStringLiteral("Quo_GotoFrame(%1)").arg(k) << kSet;
    expected << "Quo_GotoFrame(2)";
    for (int i = 2; i <= 4; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << kSet;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(AlphaFadeProceduresTest, AMissingSlotOrARangeOutsideTheBoundsChangesNothing) {
    animation(6);
    host->setRecording(true);
    AFade2Stored({1, 3});
    AFadeFromStored({3, 3});
    EXPECT_EQ(host->calls(), (QStringList{"Quo_MessageBox(Slot Empty)", "Quo_MessageBox(Slot Empty)"}));
    EXPECT_TRUE(unchanged(6));
    // T = 10, an 8-frame slot: To 2 .. 6, From 2 .. 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 6, true}, {true, 7, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           AFade2Stored, AFadeFromStored, [this] {
                               animation(10);
                               setAlpha(255);
                           });
}
