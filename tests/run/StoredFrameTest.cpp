// The stored-source skeleton in both directions, with a stand-in kernel that shows each step's share.
#include "core/AddFrames.h"
#include "core/StoredAnimation.h"
#include "run/StoredTransition.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "support/SlotFiles.h"
#include "support/TransitionTestKit.h"

#include <gtest/gtest.h>

using namespace lv;

// Tests use the fixture's W, H and tempDir and its stored, own and frame helpers. Slots are
// written as files under tempDir before a run reads them.
class StoredFrameTest : public lvtest::TransitionTest {
protected:
    StoredFrameTest() : TransitionTest(3, 2, {}) {}

    // The stand-in mix: share 0 keeps the frame, share 1 gives the stored frame, between them the
    // frame's R byte records the step, so each frame's share can be read back.
    static WrittenBack mix(Step& s) {
        if (s.j == s.n) s.frame = *s.source;
        else if (s.j > 0) s.frame.R.px[0] = static_cast<uint8_t>(s.j);
        // Every branch returns FramePlanes, so the stored frame reaches the host only through the
        // copy made at j = n.
        return WrittenBack::FramePlanes;
    }
};

TEST_F(StoredFrameTest, ToMixesFromTheFirstFrameAndAppendsTheRest) {
    // T = 10, F = 12, s = 4: frames 4..9 with stored 0..5, stored 6..11 appended as frames 10..15.
    makeAnimation(W, H, 10);
    lvtest::writeSlot(tempDir.path(), 0, 12, W, H);
    std::vector<std::pair<int, int>> steps;
    // {4, 0} is the start frame and the slot. Each mixed step is on frame i with stored frame j,
    // and n = 5 because six frames are mixed.
    runStoredTransition({}, Direction::To, {4, 0}, [&](Step& s) {
        steps.emplace_back(s.i, s.j);
        EXPECT_EQ(s.host.Quo_GetCurrentFrame(), s.i);
        EXPECT_EQ(s.n, 5);
        EXPECT_EQ(*s.source, stored(s.j));
        return mix(s);
    });
    // That is ten frames plus the six stored frames the mix did not reach.
    ASSERT_EQ(host->model().totalFrames(), 16);
    EXPECT_EQ(steps.front(), std::make_pair(4, 0));
    EXPECT_EQ(steps.back(), std::make_pair(9, 5));
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(frame(i), own(i)) << i;
    // Frame 6 is j = 2, so its red byte is 2. Frame 9 is j = n and holds stored frame 5.
    EXPECT_EQ(frame(6).R.px[0], 2);
    EXPECT_EQ(frame(9), stored(5));
    for (int i = 10; i <= 15; ++i) EXPECT_EQ(frame(i), stored(i - 4)) << i;
    EXPECT_FALSE(host->locked());
}

TEST_F(StoredFrameTest, FromInsertsTheHeadThenMixesIntoTheAnimation) {
    // T = 10, F = 12, e = 5: stored 0..5 become frames 0..5; frames 6..11 mix animation 0..5 with
    // stored 6..11; animation 6..9 follow as frames 12..15.
    makeAnimation(W, H, 10);
    lvtest::writeSlot(tempDir.path(), 1, 12, W, H);
    runStoredTransition({}, Direction::From, {5, 1}, [&](Step& s) {
        // From pairs stored frame i with frame i, so the inserted head lines up frame numbers with
        // the slot.
        EXPECT_EQ(*s.source, stored(s.i));
        EXPECT_EQ(s.n, 5);
        // From: share 0 is the stored frame whole, share 1 the animation's frame.
        if (s.j == 0) return WrittenBack::SourcePlanes;
        return WrittenBack::FramePlanes;
    });
    ASSERT_EQ(host->model().totalFrames(), 16);
    // Frames 0..5 are the inserted head, and frame 6 is the step at j = 0, which returned the
    // stored frame. The later steps kept the animation's frames.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
    for (int i = 7; i <= 11; ++i) EXPECT_EQ(frame(i), own(i - 6)) << i;
    for (int i = 12; i <= 15; ++i) EXPECT_EQ(frame(i), own(i - 6)) << i;
}

TEST_F(StoredFrameTest, RangesAtTheEdgesAppendOrInsertNothing) {
    makeAnimation(W, H, 5);
    lvtest::writeSlot(tempDir.path(), 0, 3, W, H);
    runStoredTransition({}, Direction::To, {2, 0}, mix);  // s = T - F
    EXPECT_EQ(host->model().totalFrames(), 5);
    EXPECT_EQ(frame(4), stored(2));
    // This run works on the frames the To run left behind.
    runStoredTransition({}, Direction::From, {2, 0}, mix);  // e = F - 1
    EXPECT_EQ(host->model().totalFrames(), 5);
}

// Slot 2 holds six frames of 7 by 5, yet the frames it gives match the picture's frames.
TEST_F(StoredFrameTest, ASlotOfAnotherSizeIsResampledToThePicture) {
    makeAnimation(W, H, 4);
    lvtest::writeSlot(tempDir.path(), 2, 6, 7, 5);
    // To from 1 with T = 4: frames 1..3 mix with stored 0..2, and stored 3..5 are appended, seven
    // frames in all.
    runStoredTransition({}, Direction::To, {1, 2}, mix);
    ASSERT_EQ(host->model().totalFrames(), 7);
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(frame(i), stored(i - 1)) << i;  // a solid frame stays solid
    makeAnimation(W, H, 4);
    // From to 2 inserts stored 0..2 ahead of the three mixed frames, again seven in all.
    runStoredTransition({}, Direction::From, {2, 2}, mix);
    ASSERT_EQ(host->model().totalFrames(), 7);
    EXPECT_EQ(frame(0), stored(0));
    EXPECT_EQ(frame(2), stored(2));
}

// Each mixed frame costs a GotoFrame and three plane writes. An appended stored frame is inserted
// at the last frame, then reached with a GotoFrame past it before its planes are written.
TEST_F(StoredFrameTest, HostCallsOfARun) {
    makeAnimation(W, H, 4);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    runStoredTransition({}, Direction::To, {1, 0}, mix);  // mixes 1..3 with stored 0..2, appends stored 3
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    for (int i = 1; i <= 3; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    expected << "Quo_GotoFrame(3)" << "Quo_InsertFrame(3)" << "Quo_GotoFrame(4)" << set;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);

    makeAnimation(W, H, 4);
    host->clearCalls();
    // T = 4, F = 4, e = 2: one stored frame is inserted at frame 0 and written before the mix
    // reaches frames 1..3.
    runStoredTransition({}, Direction::From, {2, 0}, mix);  // inserts stored 0, mixes 1..3
    expected = QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_InsertFrame(0)",
                           "Quo_GotoFrame(0)"} + set;
    for (int i = 1; i <= 3; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
}

TEST_F(StoredFrameTest, OtherFamiliesMoveToTheirFramesAndEndOnTheLast) {
    makeAnimation(W, H, 4);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    // With these walk flags the run first visits frame 0, then the start frame before mixing, and
    // ends on the last frame with a scrub and a refresh. The bracket without lock or status close
    // takes neither.
    const StoredFrameDescription d{
        .walk = {.toFrameZero = true, .toStartBeforeMix = true, .endOnLastFrame = true},
        .bracket = BracketStyle{.lock = false, .statusClose = false}};
    runStoredTransition(d, Direction::To, {1, 0}, mix);
    const QStringList calls = host->calls();
    // GotoFrame(1) appears twice: once to reach the start before the mix, once for the first mixed
    // frame itself.
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"Quo_GotoFrame(0)", "Quo_GotoFrame(1)", "Quo_GotoFrame(1)"}));
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"Quo_GotoFrame(4)", "Quo_ShowScrub(4, 4)", "Quo_Refresh"}));
    EXPECT_FALSE(calls.contains("Quo_Lock"));
}

// Slot 3 was never written, so each direction shows only the empty-slot message and changes no
// frame.
TEST_F(StoredFrameTest, MissingSlotShowsTheMessageAndTouchesNothing) {
    makeAnimation(W, H, 4);
    host->setRecording(true);
    runStoredTransition({}, Direction::To, {1, 3}, mix);
    runStoredTransition({}, Direction::From, {2, 3}, mix);
    EXPECT_EQ(host->calls(), (QStringList{"Quo_MessageBox(Slot Empty)", "Quo_MessageBox(Slot Empty)"}));
    EXPECT_EQ(host->model().totalFrames(), 4);
    EXPECT_EQ(frame(1), own(1));
}

TEST_F(StoredFrameTest, RangesTheSlotCannotServeAreRefusedBeforeTheLock) {
    makeAnimation(W, H, 10);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    struct Case {
        bool to;
        int32_t frame;
    } cases[] = {{true, 5}, {true, 8}, {true, -1}, {false, 1}, {false, 4}, {false, 9}};
    // With T = 10 and F = 4, every refused case would mix fewer than three or more than four
    // frames: To from 5 would mix five, From to 1 two. Each refusal throws StoredRangeError before
    // any host call.
    for (const Case& c : cases) {
        const Direction d = c.to ? Direction::To : Direction::From;
        EXPECT_THROW(runStoredTransition({}, d, {c.frame, 0}, mix), StoredRangeError) << c.to << " " << c.frame;
    }
    EXPECT_TRUE(host->calls().isEmpty());
    EXPECT_EQ(host->model().totalFrames(), 10);
    // These call the range checks on their own: To from 6 and 7 fit with the default bounds, and
    // To from 7 is refused under bounds {4, 2}.
    EXPECT_TRUE(storedToAllowed(6, 10, 4, {}));
    EXPECT_TRUE(storedToAllowed(7, 10, 4, {}));
    EXPECT_FALSE(storedToAllowed(7, 10, 4, {4, 2}));
    EXPECT_TRUE(storedFromAllowed(3, 10, 4, {}));
}

// The slot file is cut short, so reading it throws FileError before the lock and the host records
// nothing.
TEST_F(StoredFrameTest, ADamagedSlotIsReportedBeforeTheLock) {
    makeAnimation(W, H, 6);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    QFile f(lvtest::slotPath(tempDir.path(), 0));
    f.resize(6 + 3 * 12 * 3);  // the header promises four frames, the file holds three
    host->setRecording(true);
    EXPECT_THROW(runStoredTransition({}, Direction::To, {3, 0}, mix), FileError);
    EXPECT_TRUE(host->calls().isEmpty());
}

TEST_F(StoredFrameTest, AFailureDuringTheMixReleasesTheHost) {
    makeAnimation(W, H, 6);
    lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
    EXPECT_THROW(runStoredTransition({}, Direction::To, {1, 0},
                             [](Step& s) -> WrittenBack {
                                 // The kernel throws at the third share of the mix, after the
                                 // lock.
                                 if (s.j == 2) throw std::runtime_error("kernel failed");
                                 return WrittenBack::FramePlanes;
                             }),
                 std::runtime_error);
    EXPECT_FALSE(host->locked());
    EXPECT_FALSE(host->busyPointer());
}

// T = 4, F = 4, From to 2: headRoom gets N = 1. Relative progress then reports 0, 50 and 100 over
// the three mixed frames, with no report for the inserted frame.
TEST_F(StoredFrameTest, HeadRoomMadeFirstAndRelativeProgress) {
    makeAnimation(W, H, 4);
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    const StoredFrameDescription d{.progress = Progress::Relative};
    int32_t room = 0;
    runStoredTransition(d, Direction::From, {2, 0},  // N = 1
                        StoredWork{.step = mix, .headRoom = [&room](HostObject&, int32_t N) {
                                       room = N;
                                       AddFrames(N);
                                   }});
    EXPECT_EQ(room, 1);
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_InsertFrame(0)",
                         "Quo_GotoFrame(0)", "Quo_GotoFrame(0)"};
    expected << set;
    for (int i = 1; i <= 3; ++i)
        expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set << QStringLiteral("quo_status(%1)").arg((i - 1) * 50);
    expected << "quo_StatusClose" << "Quo_RestorePointer" << "Quo_Unlock";
    EXPECT_EQ(host->calls(), expected);
    EXPECT_EQ(frame(0), stored(0));
    // Frame 1 is the mix at j = 0, which keeps the animation's first frame.
    EXPECT_EQ(frame(1), own(0));
}

TEST_F(StoredFrameTest, APreparationThatRefusesGivesOnlyThePointerAndTheLockBack) {
    // T = 4, F = 4: To from 1 would append stored frame 3; From to 2 has inserted stored frame 0 by then.
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList refused{"Quo_MessageBox(Too small)", "Quo_RestorePointer", "Quo_Unlock"};
    struct Case {
        Direction direction;
        int32_t frame;
        QStringList calls;
        int frames;
    };
    // A refusing prepare runs after the lock; for From it runs once the head frame is in, and that
    // frame stays, leaving five frames. Only the message, the pointer and the unlock follow, with
    // no status close.
    const Case cases[] = {
        {Direction::To, 1, QStringList{"Quo_Lock", "Quo_ChangePointer(11)"} + refused, 4},
        {Direction::From, 2,
         QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)", "Quo_InsertFrame(0)", "Quo_GotoFrame(0)"} +
             set + refused,
         5},
    };
    for (const Case& c : cases) {
        makeAnimation(W, H, 4);
        lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
        host->setRecording(true);
        host->clearCalls();
        const StoredFrameDescription d{.prepare = [](HostObject& h, const StoredCounts&) {
            h.Quo_MessageBox("Too small");
            return false;
        }};
        runStoredTransition(d, c.direction, {c.frame, 0}, [](Step&) -> WrittenBack {
            ADD_FAILURE() << "no frame may be mixed";
            return WrittenBack::FramePlanes;
        });
        EXPECT_EQ(host->calls(), c.calls);
        EXPECT_EQ(host->model().totalFrames(), c.frames);
        EXPECT_FALSE(host->locked());
        EXPECT_FALSE(host->busyPointer());
    }
}

TEST_F(StoredFrameTest, WorkBeforeTheLockSeesTheCountsOfAnAllowedRangeAndCanEndTheRun) {
    // T = 4, F = 4: To from 1 appends stored frame 3; To from 0 leaves too short a range and is refused first.
    lvtest::writeSlot(tempDir.path(), 0, 4, W, H);
    host->setRecording(true);
    for (bool go : {true, false}) {
        makeAnimation(W, H, 4);
        // run.extra is 1 for To from 1, since stored frame 3 is the one appended.
        const StoredFrameDescription d{.beforeLock = [go](HostObject& h, const StoredCounts& run) {
            h.Quo_MessageBox(QStringLiteral("%1 of %2 to append").arg(run.extra).arg(run.T));
            return go;
        }};
        host->clearCalls();
        // The range is checked before beforeLock: To from 2 with T = 4 mixes only two frames, so
        // it throws with no call at all, not even the hook's message.
        EXPECT_THROW(runStoredTransition(d, Direction::To, {2, 0}, mix), StoredRangeError);
        EXPECT_TRUE(host->calls().isEmpty());
        runStoredTransition(d, Direction::To, {1, 0}, mix);
        const QStringList told{"Quo_MessageBox(1 of 4 to append)"};
        if (go) EXPECT_EQ(host->calls().mid(0, 3), (told + QStringList{"Quo_Lock", "Quo_ChangePointer(11)"}));
        else EXPECT_EQ(host->calls(), told);
        EXPECT_EQ(host->model().totalFrames(), go ? 5 : 4) << go;
        EXPECT_FALSE(host->locked());
    }
}

TEST_F(StoredFrameTest, FromCanGoToTheFirstMixedFrameBeforeEveryInsert) {
    // T = 4, F = 5, e = 2: N = 2 stored frames inserted, each after Quo_GotoFrame(2).
    makeAnimation(W, H, 4);
    lvtest::writeSlot(tempDir.path(), 0, 5, W, H);
    host->setRecording(true);
    const StoredFrameDescription d{.walk = {.toFirstBeforeInsert = true}};
    runStoredTransition(d, Direction::From, {2, 0}, mix);
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)"};
    for (int j = 0; j < 2; ++j)
        expected << "Quo_GotoFrame(2)" << QStringLiteral("Quo_GotoFrame(%1)").arg(j)
                 << QStringLiteral("Quo_InsertFrame(%1)").arg(j) << QStringLiteral("Quo_GotoFrame(%1)").arg(j) << set;
    expected << "Quo_GotoFrame(2)";
    EXPECT_EQ(host->calls().mid(0, expected.size()), expected);
    ASSERT_EQ(host->model().totalFrames(), 6);
    EXPECT_EQ(frame(0), stored(0));
    EXPECT_EQ(frame(1), stored(1));
    // After two inserts the animation's first frame sits at 2, the first mixed frame, kept there
    // by j = 0.
    EXPECT_EQ(frame(2), own(0));
}

TEST_F(StoredFrameTest, TheAlphaStepsMoveToFrameZeroThenToTheirFramesBeforeEachAppendAndInsert) {
    // Together, kAlphaBounds and kAlphaWalk give a GotoFrame(0) right after the bracket opens, and
    // a move to the mix's first frame before every append or insert.
    const StoredFrameDescription alpha{.bounds = kAlphaBounds, .walk = kAlphaWalk};
    const QStringList set{"Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer"};
    const QStringList close{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    // T = 5, F = 6, s = 1: frames 1..4 mixed with stored 0..3, stored 4 and 5 appended, each after Quo_GotoFrame(1).
    makeAnimation(W, H, 5);
    lvtest::writeSlot(tempDir.path(), 0, 6, W, H);
    host->setRecording(true);
    runStoredTransition(alpha, Direction::To, {1, 0}, mix);
    QStringList expected{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)"};
    for (int i = 1; i <= 4; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    for (int c : {5, 6})
        expected << "Quo_GotoFrame(1)" << QStringLiteral("Quo_GotoFrame(%1)").arg(c - 1)
                 << QStringLiteral("Quo_InsertFrame(%1)").arg(c - 1) << QStringLiteral("Quo_GotoFrame(%1)").arg(c)
                 << set;
    EXPECT_EQ(host->calls(), expected + close);
    ASSERT_EQ(host->model().totalFrames(), 7);
    EXPECT_EQ(frame(6), stored(5));

    // T = 4, F = 10, e = 2: seven stored frames inserted, each after Quo_GotoFrame(7), a frame that exists only
    // from the fifth insert on; the host ignores the move until then.
    makeAnimation(W, H, 4);
    lvtest::writeSlot(tempDir.path(), 0, 10, W, H);
    host->clearCalls();
    runStoredTransition(alpha, Direction::From, {2, 0}, mix);
    expected = QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(0)"};
    for (int k = 0; k < 7; ++k)
        expected << "Quo_GotoFrame(7)" << QStringLiteral("Quo_GotoFrame(%1)").arg(k)
                 << QStringLiteral("Quo_InsertFrame(%1)").arg(k) << QStringLiteral("Quo_GotoFrame(%1)").arg(k) << set;
    // The three mixed frames 7..9 follow the seven inserted ones.
    for (int i = 7; i <= 9; ++i) expected << QStringLiteral("Quo_GotoFrame(%1)").arg(i) << set;
    EXPECT_EQ(host->calls(), expected + close);
    ASSERT_EQ(host->model().totalFrames(), 11);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(frame(i), stored(i)) << i;
    EXPECT_EQ(frame(8).R.px[0], 1);  // step 1 of 2
    EXPECT_EQ(frame(9), stored(9));
    // Animation frame 3 lies past the mixed range and follows unchanged at 10.
    EXPECT_EQ(frame(10), own(3));
}

// A frame taken from the host gives the bytes and the calls a copied frame gives, in both directions, with the
// frame or the stored frame written back, and when a step fails: each step sees its own frame and stored frame
// and writes a byte of each. The mixed frames after the first are the host's own planes.
TEST_F(StoredFrameTest, AFrameTakenFromTheHostWritesWhatACopiedFrameWrites) {
    struct Outcome {
        std::vector<RgbPlanes> seen, frames;
        QStringList calls;
        std::vector<bool> owned;
    };
    // One run of the To or From mix with the frame copied or taken: To starts at 2 and From ends
    // at 4, on six frames with an eight-frame slot.
    auto run = [&](FrameRead read, Direction d, WrittenBack written, int failAt) {
        makeAnimation(W, H, 6);
        lvtest::writeSlot(tempDir.path(), 0, 8, W, H);
        std::vector<const uint8_t*> before;  // the animation's planes, which the inserts move but do not copy
        for (int i = 0; i < 6; ++i) before.push_back(host->model().frameRef(i).R.data());
        host->setRecording(true);
        host->clearCalls();
        const StoredFrameDescription desc{.read = read};
        Outcome o;
        auto step = [&](Step& s) {
            if (s.j == failAt) throw std::runtime_error("kernel failed");
            o.seen.push_back(s.frame);
            o.seen.push_back(*s.source);
            const int animation = d == Direction::To ? s.i : s.i - s.first;  // From mixes from N on
            o.owned.push_back(s.frame.R.data() == before[static_cast<size_t>(animation)]);
            s.frame.G.px[1] = static_cast<uint8_t>(200 + s.j);
            ++s.source->B.px[0];
            return written;
        };
        const StoredCall call{d == Direction::To ? 2 : 4, 0};
        if (failAt < 0) {
            runStoredTransition(desc, d, call, step);
        } else {
            EXPECT_THROW(runStoredTransition(desc, d, call, step), std::runtime_error);
        }
        for (int i = 0; i < host->model().totalFrames(); ++i) o.frames.push_back(frame(i));
        o.calls = host->calls();
        return o;
    };
    for (Direction d : {Direction::To, Direction::From})
        for (WrittenBack written : {WrittenBack::FramePlanes, WrittenBack::SourcePlanes})
            for (int failAt : {-1, 2}) {
                const std::string what = std::to_string(static_cast<int>(d)) + " " +
                                         std::to_string(static_cast<int>(written)) + " failing at " +
                                         std::to_string(failAt);
                const Outcome copied = run(FrameRead::Copy, d, written, failAt);
                const Outcome taken = run(FrameRead::Take, d, written, failAt);
                EXPECT_EQ(taken.seen, copied.seen) << what;
                EXPECT_EQ(taken.frames, copied.frames) << what;
                EXPECT_EQ(taken.calls, copied.calls) << what;
                ASSERT_FALSE(taken.owned.empty()) << what;
                EXPECT_FALSE(taken.owned.front()) << what;  // the first mixed frame is copied
                // Every later mixed frame is the host's own plane, in both directions and whether
                // or not a step fails.
                for (size_t k = 1; k < taken.owned.size(); ++k) EXPECT_TRUE(taken.owned[k]) << what << " " << k;
                if (failAt >= 0) {
                    // A failure at j = 2 must still leave the host unlocked, whether frames were
                    // taken or copied.
                    EXPECT_FALSE(host->locked()) << what;
                }
            }
}
