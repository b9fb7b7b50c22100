// The stretch and squeeze procedures: every frame of each kind and arrow on a 9 x 5 picture of solid frames
// and a solid source (a solid picture resampled into any part is that colour), their sources, their range
// and progress, the stored walks, the squeezes at parts that round to a whole picture inside the range, and
// the host calls of a run.
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "run/StoredTransition.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"
#include "transitions/stretches/Stretches.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lv;
using enum Direction;

namespace {

using Plain = void (*)(const PlainCall&, int16_t);

// Each kind over steps 0 .. 4 on W = 8, H = 4: at each step the columns (9 marks) or rows (5 marks) that show
// the picture inside its region, band or part (#), worked out by hand from the region values, the bands
// x .. W - x (y .. H - y) and the parts.
struct Kind {
    const char* text;
    Plain plain;
    int16_t mode;
    StoredProcedure to, from;
    bool incomingInside;  // the incoming picture grows inside (stretch over, from the centre), else the outgoing
                          // one shrinks there
    const char* inside[5];
};
const Kind kKinds[] = {
    {"Stretch Over From Left", StretchOver, 1, StretchOverToStored, StretchOverFromStored, true,
     {".........", "##.......", "####.....", "######...", "#########"}},
    {"Stretch Over From Right", StretchOver, 2, StretchOverToStored, StretchOverFromStored, true,
     {".........", "......###", "....#####", "..#######", "#########"}},
    {"Stretch Over From Top", StretchOver, 3, StretchOverToStored, StretchOverFromStored, true,
     {".....", "#....", "##...", "###..", "#####"}},
    {"Stretch Over From Bottom", StretchOver, 4, StretchOverToStored, StretchOverFromStored, true,
     {".....", "...##", "..###", ".####", "#####"}},
    // x = 4 3 2 1 0; y = 2 2 1 0 0 (1.5 and 0.5 to the even 2 and 0), the band empty where y = H - y
    {"Stretch Horizontally From Center", StretchCenter, 1, StretchCenterToStored, StretchCenterFromStored, true,
     {".........", "...###...", "..#####..", ".#######.", "#########"}},
    {"Stretch Vertically From Center", StretchCenter, 2, StretchCenterToStored, StretchCenterFromStored, true,
     {".....", ".....", ".###.", "#####", "#####"}},
    {"Stretch Away To Left", StretchAway, 1, StretchAwayToStored, StretchAwayFromStored, false,
     {"#########", "######...", "####.....", "##.......", "........."}},
    {"Stretch Away To Right", StretchAway, 2, StretchAwayToStored, StretchAwayFromStored, false,
     {"#########", "..#######", "....#####", "......###", "........."}},
    {"Stretch Away To Top", StretchAway, 3, StretchAwayToStored, StretchAwayFromStored, false,
     {"#####", "###..", "##...", "#....", "....."}},
    {"Stretch Away To Bottom", StretchAway, 4, StretchAwayToStored, StretchAwayFromStored, false,
     {"#####", ".####", "..###", "...##", "....."}},
    // x = 0 1 2 3 4; y = 0 0 1 2 2
    {"Stretch Horizontally To Center", StretchCenter, 3, StretchCenterToStored, StretchCenterFromStored, false,
     {"#########", ".#######.", "..#####..", "...###...", "........."}},
    {"Stretch Vertically To Center", StretchCenter, 4, StretchCenterToStored, StretchCenterFromStored, false,
     {"#####", "#####", ".###.", ".....", "....."}},
    // the outgoing picture's part lies where a stretch away's region lies
    {"Squeeze To Left", Squeeze, 1, SqueezeToStored, SqueezeFromStored, false,
     {"#########", "######...", "####.....", "##.......", "........."}},
    {"Squeeze To Right", Squeeze, 2, SqueezeToStored, SqueezeFromStored, false,
     {"#########", "..#######", "....#####", "......###", "........."}},
    {"Squeeze To Top", Squeeze, 3, SqueezeToStored, SqueezeFromStored, false,
     {"#####", "###..", "##...", "#....", "....."}},
    {"Squeeze To Bottom", Squeeze, 4, SqueezeToStored, SqueezeFromStored, false,
     {"#####", ".####", "..###", "...##", "....."}},
    // the gap g = 0 1 2 3 4 (rows 0 0 1 2 2): the band g .. W - g, the panels beside it; at g = 2 of H = 4 the
    // panels meet and cover every row
    {"Squeeze Horizontally To Center", Squeeze, 5, SqueezeToStored, SqueezeFromStored, false,
     {"#########", ".#######.", "..#####..", "...###...", "........."}},
    {"Squeeze Vertically To Center", Squeeze, 6, SqueezeToStored, SqueezeFromStored, false,
     {"#####", "#####", ".###.", ".....", "....."}},
};

std::string what(const Kind& k, Direction arrow) { return std::string(k.text) + (arrow == To ? " To" : " From"); }

// inside where the step's marks say, outside elsewhere.
RgbPlanes marked(const RgbPlanes& outside, const RgbPlanes& inside, const char* marks) {
    const bool rows = std::strlen(marks) == static_cast<size_t>(outside.H() + 1);
    RgbPlanes p = outside;
    for (int32_t y = 0; y <= p.H(); ++y)
        for (int32_t x = 0; x <= p.W(); ++x)
            if (marks[rows ? y : x] == '#')
                for (int c = 0; c < 3; ++c) p[c].at(x, y) = inside[c].at(x, y);
    return p;
}

PlainCall plainCall(int first, int last, const QString& source, Direction arrow) {
    PlainCall c{first, last, source};
    c.snapshot.direction = arrow;
    return c;
}

StoredCall storedCall(int frame, const char* kind, Direction arrow) {
    RunSnapshot s;
    s.direction = arrow;
    s.kindText = kind;
    return StoredCall{frame, 0, s};
}

const QStringList kSet{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};

}  // namespace

class StretchProceduresTest : public lvtest::TransitionTest {
protected:
    StretchProceduresTest() : TransitionTest(8, 4, {250, 240, 230}) {}

    // Frame j of a run over steps 0 .. 4: under "----------->" the frame goes out and the source comes in,
    // under "<-----------" the reverse.
    static RgbPlanes expected(const Kind& k, Direction arrow, const RgbPlanes& source, const RgbPlanes& picture,
                              int j) {
        const RgbPlanes& incoming = arrow == To ? source : picture;
        const RgbPlanes& outgoing = arrow == To ? picture : source;
        return k.incomingInside ? marked(outgoing, incoming, k.inside[j]) : marked(incoming, outgoing, k.inside[j]);
    }
};

TEST_F(StretchProceduresTest, EveryFrameOfEachKindAndArrow) {
    // Frames 0 .. 4 of 6. Under "----------->" every kind leaves frame 0 its own picture and ends on the
    // source whole, under "<-----------" starts on the source whole and ends on the frame's own picture. Where
    // the source is drawn into, every frame but a stretch over's is drawn on the source as it was made: no strip
    // of a wider region or band before stays beside a narrower one.
    for (const Kind& k : kKinds)
        for (Direction arrow : {To, From}) {
            animation(6);
            k.plain(plainCall(0, 4, kSwap, arrow), k.mode);
            for (int j = 0; j <= 4; ++j)
                EXPECT_EQ(frame(j), expected(k, arrow, swap(), own(j), j)) << what(k, arrow) << " " << j;
            EXPECT_EQ(frame(5), own(5)) << what(k, arrow);
            EXPECT_EQ(host->model().swap(quorvelle::Channel::G), swap().G) << what(k, arrow) << ": the swap only read";
        }
}

TEST_F(StretchProceduresTest, TheSourceIsTheSwapOrTheColourAndNoOtherText) {
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    const struct {
        const char* text;
        bool runs;
        lvtest::Rgb source;
    } cases[] = {
        {"Swap", true, {250, 240, 230}},
        {"Primary Color", true, {30, 20, 10}},
        {"GreyScale", false, {}},
        {"Stored Animation #1", false, {}},
        {"swap", false, {}},
    };
    for (const auto& c : cases)
        for (Plain run : {StretchOver, StretchCenter, StretchAway, Squeeze}) {
            animation(4);
            host->setRecording(true);
            host->clearCalls();
            const PlainCall call = plainCall(0, 2, c.text, From);  // frame 0 is the source
            if (c.runs) {
                run(call, 1);
                EXPECT_EQ(frame(0), lvtest::solid(W, H, c.source.r, c.source.g, c.source.b)) << c.text;
            } else {
                EXPECT_THROW(run(call, 1), SourceTextError) << c.text;
                EXPECT_TRUE(host->calls().isEmpty()) << c.text;
                EXPECT_TRUE(unchanged(4)) << c.text;
            }
        }
}

TEST_F(StretchProceduresTest, AModeTheProcedureDoesNotHaveDoesNothingAtAll) {
    animation(4);
    host->setRecording(true);
    const struct {
        Plain run;
        int16_t modes[3];
    } cases[] = {{StretchOver, {0, 5, -1}}, {StretchAway, {0, 5, -1}}, {StretchCenter, {0, 5, -1}}, {Squeeze, {0, 7, -1}}};
    for (const auto& c : cases)
        for (int16_t mode : c.modes) c.run(plainCall(0, 3, kSwap, To), mode);
    EXPECT_TRUE(host->calls().isEmpty());
    EXPECT_TRUE(unchanged(4));
}

TEST_F(StretchProceduresTest, TheProgressIsTheFrameNumber) {
    // Frames 10 .. 20 of 41: the percent is i / 40.
    for (const Kind* k : {&kKinds[2], &kKinds[5], &kKinds[8], &kKinds[13], &kKinds[16]}) {
        animation(41);
        host->setRecording(true);
        host->clearCalls();
        k->plain(PlainCall{10, 20, kSwap}, k->mode);
        QStringList statuses;
        for (const QString& call : host->calls())
            if (call.startsWith("quo_status(")) statuses << call;
        ASSERT_EQ(statuses.size(), 11) << k->text;
        EXPECT_EQ(statuses.front(), "quo_status(25)") << k->text;
        EXPECT_EQ(statuses[1], "quo_status(27.5)") << k->text;
        EXPECT_EQ(statuses.back(), "quo_status(50)") << k->text;
        EXPECT_EQ(frame(9), own(9)) << k->text;
        EXPECT_EQ(frame(10), own(10)) << k->text;
        EXPECT_EQ(frame(20), swap()) << k->text;
        EXPECT_EQ(frame(21), own(21)) << k->text;
    }
}

TEST_F(StretchProceduresTest, APlainRunsHostCallsInOrder) {
    animation(5);
    host->setRecording(true);
    StretchAway(plainCall(1, 3, kPrimaryColor, To), 2);
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    expected << "Quo_GotoFrame(1)" << kSet << "quo_status(25)" << "Quo_GotoFrame(2)" << kSet << "quo_status(50)"
             << "Quo_GotoFrame(3)" << kSet << "quo_status(75)";
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(StretchProceduresTest, StoredRunsTakeTheKindFromItsTextAndTheRolesFromTheArrow) {
    // Six frames and a seven-frame slot. To from frame 1: frames 1 .. 5 with stored frames 0 .. 4, then
    // stored frames 5 and 6 appended. From to frame 4: stored frames 0 and 1 inserted, then the animation's
    // frames 0 .. 4 (now 2 .. 6) with stored frames 2 .. 6, then its frame 5.
    for (const Kind& k : kKinds)
        for (Direction arrow : {To, From}) {
            animation(6);
            lvtest::writeSlot(tempDir.path(), 0, 7, W, H);
            (arrow == To ? k.to : k.from)(storedCall(arrow == To ? 1 : 4, k.text, arrow));
            ASSERT_EQ(host->model().totalFrames(), 8) << what(k, arrow);
            if (arrow == To) {
                EXPECT_EQ(frame(0), own(0)) << what(k, arrow);
                for (int j = 0; j <= 4; ++j)
                    EXPECT_EQ(frame(1 + j), expected(k, arrow, stored(j), own(1 + j), j)) << what(k, arrow) << " " << j;
                EXPECT_EQ(frame(6), stored(5)) << what(k, arrow);
                EXPECT_EQ(frame(7), stored(6)) << what(k, arrow);
            } else {
                EXPECT_EQ(frame(0), stored(0)) << what(k, arrow);
                EXPECT_EQ(frame(1), stored(1)) << what(k, arrow);
                for (int j = 0; j <= 4; ++j)
                    EXPECT_EQ(frame(2 + j), expected(k, arrow, stored(2 + j), own(j), j)) << what(k, arrow) << " " << j;
                EXPECT_EQ(frame(7), own(5)) << what(k, arrow);
            }
        }
}

TEST_F(StretchProceduresTest, StoredRunsAtTheEndsOfTheirRangesAndWithAnotherSize) {
    // To from T - F appends nothing; From to F - 1 inserts nothing; a slot of 5 x 3 is fitted to the picture.
    // Every kind's To run ends on the stored frame whole and leaves its first frame its own picture; every
    // From run starts on the stored frame whole and ends on the frame's own picture.
    const struct {
        const char* what;
        const char* kind;
        StoredProcedure run;
        Direction arrow;
        int frame, slotW, slotH;
    } cases[] = {
        {"To from T - F", "Stretch Over From Top", StretchOverToStored, To, 2, 8, 4},
        {"From to F - 1", "Stretch Over From Top", StretchOverFromStored, From, 3, 8, 4},
        {"To, another size", "Stretch Over From Top", StretchOverToStored, To, 2, 4, 2},
        {"To, another size", "Squeeze To Right", SqueezeToStored, To, 2, 4, 2},
        {"From, another size", "Squeeze Vertically To Center", SqueezeFromStored, From, 3, 4, 2},
        {"From, another size", "Stretch Horizontally From Center", StretchCenterFromStored, From, 3, 4, 2},
        {"To from T - F", "Stretch Vertically To Center", StretchCenterToStored, To, 2, 8, 4},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.what) + ", " + c.kind;
        animation(6);
        lvtest::writeSlot(tempDir.path(), 0, 4, c.slotW, c.slotH);
        c.run(storedCall(c.frame, c.kind, c.arrow));
        ASSERT_EQ(host->model().totalFrames(), 6) << what;
        if (c.arrow == To) {
            EXPECT_EQ(frame(2), own(2)) << what;
            EXPECT_EQ(frame(5), stored(3)) << what << ": stored frame 3 whole";
        } else {
            EXPECT_EQ(frame(0), stored(0)) << what << ": stored frame 0 whole";
            EXPECT_EQ(frame(3), own(3)) << what;
            EXPECT_EQ(frame(4), own(4)) << what;
        }
    }
}

TEST_F(StretchProceduresTest, AStoredRunWithoutItsSlotShowsSlotEmptyAndOutsideItsBoundsIsRefused) {
    animation(6);
    for (const Kind* k : {&kKinds[0], &kKinds[4], &kKinds[6], &kKinds[12]})
        for (Direction arrow : {To, From}) {
            ui.clear();
            (arrow == To ? k->to : k->from)(storedCall(3, k->text, arrow));
            EXPECT_EQ(ui.messages, QStringList{"Slot Empty"}) << what(*k, arrow);
            EXPECT_TRUE(unchanged(6)) << what(*k, arrow);
        }

    // Ten frames, an eight-frame slot: To from 2 to 7, From from 2 to 7.
    expectStoredRangeGuard({{true, 1, false}, {true, 2, true}, {true, 7, true}, {true, 8, false},
                            {false, 1, false}, {false, 2, true}, {false, 7, true}, {false, 8, false}},
                           StretchAwayToStored, StretchAwayFromStored, [this] { animation(10); });
}

TEST_F(StretchProceduresTest, AStoredRunsHostCallsInOrder) {
    animation(5);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    StretchOverToStored(storedCall(2, "Stretch Over From Left", To));  // frames 2 .. 4, one stored frame appended
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_GotoFrame(2)"};
    for (int i = 2; i <= 4; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << kSet;
    expected << "Quo_GotoFrame(2)" << "Quo_GotoFrame(4)" << "Quo_InsertFrame(4)" << "Quo_GotoFrame(5)" << kSet;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

// A 10 x 10 picture over 41 frames, n = 40: an edge squeeze's part rounds to the whole picture or to nothing
// on frames inside the range.
class SqueezeNearItsEnds : public lvtest::TransitionTest {
protected:
    SqueezeNearItsEnds() : TransitionTest(9, 9, {250, 240, 230}) {}
};

TEST_F(SqueezeNearItsEnds, NoFrameInsideTheRangeShowsTheOutgoingPictureWholeOnceTheIncomingOneShowed) {
    // "Squeeze To Bottom" under "----------->": v = nearest(j / 40 x 9) is 9 = H at j = 38 and 39, the source's
    // part the whole picture. Under "<-----------" "Squeeze To Left" and "To Top" start with v = 9 at j = 1
    // and 2, the source's part, and "Squeeze To Right" with v = 0, the frame's part nothing. "Squeeze To Left"
    // under "----------->" ends with v = 0 at j = 38 and 39: the frame's part nothing.
    const struct {
        const char* kind;
        int16_t mode;
        Direction arrow;
        int whole[2];  // steps that show the source whole
        int both;      // a step that shows both pictures
    } cases[] = {
        {"Squeeze To Bottom", 4, To, {38, 39}, 37}, {"Squeeze To Left", 1, From, {1, 2}, 3},
        {"Squeeze To Top", 3, From, {1, 2}, 3},     {"Squeeze To Right", 2, From, {1, 2}, 3},
        {"Squeeze To Left", 1, To, {38, 39}, 37},
    };
    for (const auto& c : cases)
        for (bool storedRun : {false, true}) {
            const std::string what = std::string(c.kind) + (c.arrow == To ? " To" : " From") +
                                     (storedRun ? " stored" : " plain");
            animation(41);
            lvtest::writeSlot(tempDir.path(), 0, 41, W, H);
            if (storedRun)
                (c.arrow == To ? SqueezeToStored : SqueezeFromStored)(storedCall(c.arrow == To ? 0 : 40, c.kind, c.arrow));
            else
                Squeeze(plainCall(0, 40, kSwap, c.arrow), c.mode);
            const auto source = [&](int j) { return storedRun ? stored(j) : swap(); };
            for (int j : c.whole) EXPECT_EQ(frame(j), source(j)) << what << " " << j;
            EXPECT_NE(frame(c.both), source(c.both)) << what;
            EXPECT_NE(frame(c.both), own(c.both)) << what;
            EXPECT_EQ(frame(c.arrow == To ? 0 : 40), own(c.arrow == To ? 0 : 40)) << what;
            EXPECT_EQ(frame(c.arrow == To ? 40 : 0), source(c.arrow == To ? 40 : 0)) << what;
        }
}

// The kernel calls of the centre stretches and the squeezes: which frames reach a kernel and with which band,
// part or gap, at sizes where the rounding shows (W = 639: 319.5 to 320; H = 479, 481: 239.5 and 240.5 to 240).
TEST_F(StretchProceduresTest, CentreStretchesAndSqueezesPassTheirBandsAndPartsToTheKernels) {
    struct Call {
        int frame, at, far;  // the band's near and far edge, a part (far unused) or a gap
        bool operator==(const Call&) const = default;
    };
    const struct {
        const char* what;
        Plain run;
        int16_t mode;
        Direction arrow;
        int32_t W, H;
        const char* kernel;
        size_t at, far;  // the scalar arguments recorded
        std::vector<Call> calls;
    } cases[] = {
        // x = 320 240 160 80 0; frame 0 skipped by its frame test
        {"from the centre, W = 639", StretchCenter, 1, To, 639, 2, "StretchOverlay", 4, 2,
         {{1, 240, 399}, {2, 160, 479}, {3, 80, 559}, {4, 0, 639}}},
        {"from the centre, W = 639", StretchCenter, 1, From, 639, 2, "StretchOverlay", 4, 2,
         {{1, 240, 399}, {2, 160, 479}, {3, 80, 559}, {4, 0, 639}}},
        // x = 0 80 160 240 320: To skips frame 4, From passes its crossed band
        {"to the centre, W = 639", StretchCenter, 3, To, 639, 2, "StretchOverlay", 4, 2,
         {{0, 0, 639}, {1, 80, 559}, {2, 160, 479}, {3, 240, 399}}},
        {"to the centre, W = 639", StretchCenter, 3, From, 639, 2, "StretchOverlay", 4, 2,
         {{0, 0, 639}, {1, 80, 559}, {2, 160, 479}, {3, 240, 399}, {4, 320, 319}}},
        // rows: y = 0 60 120 180 240; the empty end skipped only where y = H - y
        {"rows to the centre, H = 480", StretchCenter, 4, To, 2, 480, "StretchOverlay", 5, 3,
         {{0, 0, 480}, {1, 60, 420}, {2, 120, 360}, {3, 180, 300}}},
        {"rows to the centre, H = 479", StretchCenter, 4, From, 2, 479, "StretchOverlay", 5, 3,
         {{0, 0, 479}, {1, 60, 419}, {2, 120, 359}, {3, 180, 299}, {4, 240, 239}}},
        {"rows to the centre, H = 481", StretchCenter, 4, To, 2, 481, "StretchOverlay", 5, 3,
         {{0, 0, 481}, {1, 60, 421}, {2, 120, 361}, {3, 180, 301}, {4, 240, 241}}},
        {"rows from the centre, H = 480", StretchCenter, 2, To, 2, 480, "StretchOverlay", 5, 3,
         {{1, 180, 300}, {2, 120, 360}, {3, 60, 420}, {4, 0, 480}}},
        // v = 75 50 25; the end frames written whole without the kernel
        {"to the left, W = 100", Squeeze, 1, To, 100, 2, "SqueezeOverlay", 2, 2, {{1, 75, 75}, {2, 50, 50}, {3, 25, 25}}},
        {"to the left, W = 100", Squeeze, 1, From, 100, 2, "SqueezeOverlay", 2, 2, {{1, 75, 75}, {2, 50, 50}, {3, 25, 25}}},
        // g = 0 12 25 38 (12.5 and 37.5 to the even neighbours); the first frame through the kernel whole
        {"to the centre, W = 100", Squeeze, 5, To, 100, 2, "StretchOverlay", 4, 2,
         {{0, 0, 100}, {1, 12, 88}, {2, 25, 75}, {3, 38, 62}}},
        {"to the centre, W = 100", Squeeze, 5, From, 100, 2, "DoorMix", 2, 2, {{0, 0, 0}, {1, 12, 12}, {2, 25, 25}, {3, 38, 38}}},
        {"rows to the centre, H = 100", Squeeze, 6, From, 2, 100, "StretchOverlay", 5, 3,
         {{0, 0, 100}, {1, 12, 88}, {2, 25, 75}, {3, 38, 62}}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.what) + " mode " + std::to_string(c.mode) + (c.arrow == To ? " To" : " From");
        W = c.W;
        H = c.H;
        animation(5);
        lvtest::KernelSpy spy;
        spy.watch<kern::StretchOverlay>();
        spy.watch<kern::SqueezeOverlay>();
        spy.watch<kern::DoorMix>();
        c.run(plainCall(0, 4, kSwap, c.arrow), c.mode);
        std::vector<Call> calls;
        for (const lvtest::KernelCall& k : spy.calls)
            if (k.name == c.kernel) calls.push_back({k.frame, int(k.scalars.at(c.at)), int(k.scalars.at(c.far))});
        EXPECT_EQ(calls, c.calls) << what;
        if (c.mode >= 5 && c.run == Squeeze) {
            EXPECT_EQ(spy.count("StretchOverlay"), spy.count("DoorMix")) << what << ": a door after every band";
        }
    }
}

TEST_F(StretchProceduresTest, TheStoredHorizontalCloseToTheCentreSkipsItsLastFrameUnderEitherArrow) {
    // W = 639 over a five-frame walk: x = 0 80 160 240, the last frame (x = 320) left to the kernel's skip.
    W = 639;
    H = 2;
    for (Direction arrow : {To, From}) {
        animation(6);
        lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
        lvtest::KernelSpy spy;
        spy.watch<kern::StretchOverlay>();
        (arrow == To ? StretchCenterToStored : StretchCenterFromStored)(
            storedCall(arrow == To ? 1 : 4, "Stretch Horizontally To Center", arrow));
        EXPECT_EQ(spy.scalars("StretchOverlay", 4), (std::vector<int64_t>{0, 80, 160, 240})) << (arrow == To ? "To" : "From");
        EXPECT_EQ(frame(arrow == To ? 5 : 4), arrow == To ? stored(4) : own(4));
    }
}
