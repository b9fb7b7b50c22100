// The plain transition frame, with stand-in kernel work.
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "support/HostFixture.h"
#include "support/KernelSpy.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace lv;

// Each test builds its animation with the fixture's makeAnimation, then reads the host's model and
// recorded calls; expectReleased checks that the lock, the busy pointer and the status are all off
// again, whether the run returned or threw.
class RunFrameTest : public lvtest::HostFixture {
protected:
    void expectReleased() {
        EXPECT_FALSE(host->locked());
        EXPECT_FALSE(host->busyPointer());
        EXPECT_FALSE(host->statusShown());
    }
};

// A stand-in kernel that records what it was handed and marks the frame with its step.
struct Visit {
    // Copied from each Step. In the first test first = 2 and last = 6, and the visits run i = 3..6
    // with j = 1..4 and n = 4, so j counts frames from first and n is last - first.
    int32_t i, first, last, j, n;
    bool hadSource;
};

// visitFrom = 1 skips the range's first frame, so of frames 2..6 only 3..6 reach the kernel. The
// kernel marks each one with 100 + i, and the frame is written back.
TEST_F(RunFrameTest, PlainFrameVisitsTheRangeAndReportsAbsoluteProgress) {
    makeAnimation(2, 1, 11);
    host->setRecording(true);
    const PlainFrameDescription d{.progress = Progress::Absolute, .visitFrom = 1};
    std::vector<Visit> visits;
    runPlainTransition(d, PlainCall{2, 6, kSwap}, [&](Step& s) {
        visits.push_back({s.i, s.first, s.last, s.j, s.n, s.source != nullptr});
        // Only the frame's own planes are marked, and FramePlanes writes them back, so frame 5
        // ends with 105.
        s.frame.R.px[0] = static_cast<uint8_t>(100 + s.i);
        return WrittenBack::FramePlanes;
    });
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits.front().first, 2);
    EXPECT_EQ(visits.front().last, 6);
    EXPECT_EQ(visits.front().i, 3);
    EXPECT_EQ(visits.front().j, 1);
    EXPECT_EQ(visits.back().i, 6);
    EXPECT_EQ(visits.back().j, 4);
    EXPECT_EQ(visits.front().n, 4);
    EXPECT_TRUE(visits.front().hadSource);
    // Frame 2 is the range's first frame and visitFrom skips it, so it keeps its starting byte.
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 2).px[0], 21);  // not visited
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 5).px[0], 105);
    const QStringList calls = host->calls();
    // The bracket takes the lock and the busy pointer before going to the first visited frame.
    // That frame's three planes go back to the host before the first absolute progress report.
    EXPECT_EQ(calls.mid(0, 7), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(3)", "Quo_SetRbuffer",
                                            "Quo_SetGbuffer", "Quo_SetBbuffer", "quo_status(30)"}));
    EXPECT_TRUE(calls.contains("quo_status(60)"));
    // Release gives things back in the reverse of the order they were taken: status closed,
    // pointer restored, lock dropped last.
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
}

// WrittenBack::SourcePlanes puts the source into the frame when a source exists. When the text
// makes none, the step gets a null source and the frame is written back as it was.
TEST_F(RunFrameTest, PlainFrameWritesTheSourceWhenAskedAndTheFrameWithoutOne) {
    makeAnimation(2, 1, 3);
    host->model().setSwap(quorvelle::Channel::R, lv::ColorPlane(2, 1, 77));
    int32_t first = 0, last = 2;
    runPlainTransition({}, PlainCall{first, last, kSwap, {}}, [](Step&) { return WrittenBack::SourcePlanes; });
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 1).px[0], 77);
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), lv::ColorPlane(2, 1, 77));

    makeAnimation(2, 1, 3);
    // This text names no source, so the step must see a null source even though it asks for the
    // source back.
    runPlainTransition({}, PlainCall{first, last, "no such source", {}}, [](Step& s) {
        EXPECT_EQ(s.source, nullptr);
        return WrittenBack::SourcePlanes;
    });
    // With no source to write, frame 1 keeps its own red byte, 11.
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 1).px[0], 11);
}

// The kernel throws on frame 2 of 0..4, after the lock. The error must leave runPlainTransition
// unchanged, and the host must be released.
TEST_F(RunFrameTest, PlainFrameFailingPartWayReleasesTheHostAndPassesTheError) {
    makeAnimation(2, 1, 5);
    int32_t first = 0, last = 4;
    EXPECT_THROW(runPlainTransition({}, PlainCall{first, last, kSwap, {}},
                                    [](Step& s) -> WrittenBack {
                                        if (s.i == 2) throw std::runtime_error("kernel failed");
                                        return WrittenBack::FramePlanes;
                                    }),
                 std::runtime_error);
    expectReleased();
}

// With ColourPlanes::Bytes the colour text yields no planes, only the unpacked colour in
// Step::colour. With FilterFrom::OnFrame a filter text yields no source either, so the kernel
// works on the frame.
TEST_F(RunFrameTest, FamiliesThatMixTheColourOrFilterTheFrameThemselves) {
    makeAnimation(2, 1, 3);
    // Red sits in the lowest byte: 30 + 20·256 + 10·65536 unpacks to r 30, g 20, b 10.
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    const PlainFrameDescription d{.colour = ColourPlanes::Bytes, .filter = FilterFrom::OnFrame};
    int32_t first = 0, last = 2;
    int steps = 0;
    runPlainTransition(d, PlainCall{first, last, kPrimaryColor, {}}, [&](Step& s) {
        EXPECT_EQ(s.source, nullptr);
        EXPECT_EQ(s.colour.r, 30);
        EXPECT_EQ(s.colour.g, 20);
        EXPECT_EQ(s.colour.b, 10);
        ++steps;
        return WrittenBack::FramePlanes;
    });
    // The range is frames 0..2 with the default description, and every frame of the range is
    // visited, the first included.
    EXPECT_EQ(steps, 3);
    runPlainTransition(d, PlainCall{first, last, kNegative, {}}, [&](Step& s) {
        EXPECT_EQ(s.source, nullptr);
        return WrittenBack::FramePlanes;
    });
}

// When beforeLock returns false the run ends, and the host sees only the message the hook showed.
// There is no lock, pointer or frame call, for either lock point.
TEST_F(RunFrameTest, WorkBeforeTheLockCanEndTheRunUnlocked) {
    makeAnimation(2, 1, 3);
    host->setRecording(true);
    for (LockPoint point : {LockPoint::BeforeSource, LockPoint::AfterSourceAndTotal}) {
        PlainStart seen{};
        // The hook receives the run's start. The test checks W and span against 2, with span being
        // last - first.
        const PlainFrameDescription d{.lock = point, .beforeLock = [&](HostObject& h, const PlainStart& st) {
                                          seen = st;
                                          h.Quo_MessageBox("Too many frames");
                                          return false;
                                      }};
        ui.clear();
        host->clearCalls();
        int32_t first = 0, last = 2;
        runPlainTransition(d, PlainCall{first, last, kSwap, {}}, [](Step&) -> WrittenBack {
            ADD_FAILURE() << "no frame may be visited";
            return WrittenBack::FramePlanes;
        });
        EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Too many frames)"});
        EXPECT_EQ(seen.W, 2);
        EXPECT_EQ(seen.span, 2);
    }
}

// The span handed to beforeLock equals last - first, which here is last itself, even at 40000 and
// 65537, both beyond 32767.
TEST_F(RunFrameTest, ARangeOfMoreThan32767FramesKeepsItsSpan) {
    // An animation of 65540 frames lets ranges up to 65537 fit. The hook refuses each run before
    // any frame is touched.
    host->model().newBuffer(0, 0);
    host->model().createAnim(65540);
    for (int32_t last : {40000, 65537}) {
        PlainStart seen{};
        const PlainFrameDescription d{.beforeLock = [&](HostObject&, const PlainStart& st) {
            seen = st;
            return false;
        }};
        runPlainTransition(d, PlainCall{0, last, kSwap, {}}, [](Step&) { return WrittenBack::FramePlanes; });
        EXPECT_EQ(seen.span, last);
    }
}

TEST_F(RunFrameTest, WorkBeforeTheFirstFrameFollowsTheLockAndTheSource) {
    // The work changes the host's swap buffer: the source a step is handed was made before it.
    makeAnimation(2, 1, 3);
    host->setRecording(true);
    // Whichever lock point is chosen, beforeFrames runs after the lock and the busy pointer and
    // before the first frame is reached.
    for (LockPoint point : {LockPoint::BeforeSource, LockPoint::AfterSourceAndTotal}) {
        host->model().setSwap(quorvelle::Channel::R, ColorPlane(2, 1, 77));
        const PlainFrameDescription d{.lock = point};
        const PlainWork work{.step = [](Step& s) {
                                 // The step still sees 77, because the source was made before
                                 // beforeFrames replaced the swap buffer with 5.
                                 EXPECT_EQ(s.source->R.px[0], 77);
                                 return WrittenBack::FramePlanes;
                             },
                             .beforeFrames = [](HostObject& h) {
                                 h.Quo_MessageBox("Ready");
                                 h.Quo_SetSwapRBuffer(ColorPlane(2, 1, 5));
                             }};
        host->clearCalls();
        runPlainTransition(d, PlainCall{1, 2, kSwap, {}}, work);
        EXPECT_EQ(host->calls().mid(0, 5), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_MessageBox(Ready)",
                                                        "Quo_SetSwapRBuffer", "Quo_GotoFrame(1)"}));
    }
}

// Each step reads the source's first red byte, adds 1 to it in the source (which it writes back), and then
// changes the host's swap buffer to 100 + i and its primary red to 40 + i: what the next frame sees tells
// which renewal ran. The swap starts at 77, the primary red at 30.
TEST_F(RunFrameTest, EachRenewalBringsBackTheSourceItsOwnWay) {
    // seen holds the source's first red byte as steps 0, 1 and 2 find it.
    struct Case {
        const char* text;
        ColourPlanes colour;
        Renewal renew;
        int seen[3];
    };
    // How to read the rows: None keeps the source, so its own increments show (77, 78, 79).
    // KeptCopy restores the same copy each frame. Remade fetches the swap again from frame 1 on,
    // finding 100 + the previous i. A remade colour source keeps the colour read at the start, so
    // it shows 30 every time.
    const Case cases[] = {
        {"Swap", ColourPlanes::New, Renewal::None, {77, 78, 79}},
        {"Swap", ColourPlanes::New, Renewal::KeptCopy, {77, 77, 77}},
        {"Swap", ColourPlanes::New, Renewal::Remade, {77, 100, 101}},
        {"Swap", ColourPlanes::IntoSwapCopy, Renewal::SwapAndColourTexts, {77, 100, 101}},
        {"Primary Color", ColourPlanes::New, Renewal::None, {30, 31, 32}},
        {"Primary Color", ColourPlanes::IntoSwapCopy, Renewal::KeptCopy, {30, 30, 30}},
        {"Primary Color", ColourPlanes::New, Renewal::Remade, {30, 30, 30}},
        {"Primary Color", ColourPlanes::IntoSwapCopy, Renewal::SwapAndColourTexts, {30, 30, 30}},
        // A text that names no source: the swap copy made for every text is fetched again only by Remade.
        {"swap", ColourPlanes::IntoSwapCopy, Renewal::Remade, {77, 100, 101}},
        {"swap", ColourPlanes::IntoSwapCopy, Renewal::SwapAndColourTexts, {77, 78, 79}},
        {"swap", ColourPlanes::IntoSwapCopy, Renewal::KeptCopy, {77, 77, 77}},
    };
    for (const Case& c : cases) {
        makeAnimation(2, 1, 3);
        host->model().setSwap(quorvelle::Channel::R, lv::ColorPlane(2, 1, 77));
        host->setPrimaryColor(30);
        const PlainFrameDescription d{.colour = c.colour, .renew = c.renew};
        std::vector<int> seen;
        runPlainTransition(d, PlainCall(0, 2, c.text), [&](Step& s) {
            EXPECT_EQ(s.host.Quo_GetCurrentFrame(), s.i);
            seen.push_back(s.source->R.px[0]);
            ++s.source->R.px[0];
            // These two changes to the host reveal the renewal: a remade swap source shows 100 +
            // i, while a colour source never picks up the new primary red 40 + i.
            s.host.Quo_SetSwapRBuffer(lv::ColorPlane(2, 1, static_cast<uint8_t>(100 + s.i)));
            host->setPrimaryColor(40 + s.i);
            return WrittenBack::SourcePlanes;
        });
        EXPECT_EQ(seen, (std::vector<int>{c.seen[0], c.seen[1], c.seen[2]}))
            << c.text << " " << static_cast<int>(c.colour) << " " << static_cast<int>(c.renew);
        // The last step adds 1 to its source and returns SourcePlanes, so frame 2 ends one above
        // the last value seen.
        EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 2).px[0], c.seen[2] + 1) << c.text;
    }
}

// The colour goes into the swap copy inside the bracket: once, or at the top of every frame that remakes the
// source, never before the lock as well. A fill that fails finds the host locked and gives it back.
TEST_F(RunFrameTest, AColourPaintedAfterTheLockIsPaintedOnceOrOnEveryFrameThatRemakesIt) {
    const QStringList bracket{"Quo_Lock", "Quo_ChangePointer(11)"};
    const QStringList release{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"};
    // fills counts FillBufferColor calls on a clean run. failedCalls is the whole call list when
    // the first fill throws: right after the lock with None, or after GotoFrame(0) with Remade,
    // where the fill opens every frame.
    const struct {
        const char* text;
        Renewal renew;
        int fills;
        int seen[3];
        QStringList failedCalls;  // when the first fill fails
    } cases[] = {
        {"Primary Color", Renewal::None, 1, {30, 31, 32}, bracket + release},
        {"Primary Color", Renewal::Remade, 3, {30, 30, 30}, bracket + QStringList{"Quo_GotoFrame(0)"} + release},
        {"Swap", Renewal::None, 0, {77, 78, 79}, {}},
        {"Swap", Renewal::Remade, 0, {77, 77, 77}, {}},
    };
    for (const auto& c : cases) {
        for (bool failing : {false, true}) {
            if (failing && c.fills == 0) continue;
            makeAnimation(2, 1, 3);
            host->model().setSwap(quorvelle::Channel::R, lv::ColorPlane(2, 1, 77));
            host->setPrimaryColor(30);
            host->setRecording(true);
            host->clearCalls();
            lvtest::KernelSpy spy;
            spy.watch<kern::FillBufferColor>();
            // The spy makes the first FillBufferColor call throw.
            if (failing) spy.failAt("FillBufferColor", 1);
            const PlainFrameDescription d{.colour = ColourPlanes::IntoSwapCopyAfterLock, .renew = c.renew};
            std::vector<int> seen;
            auto run = [&] {
                runPlainTransition(d, PlainCall(0, 2, c.text), [&](Step& s) {
                    seen.push_back(s.source->R.px[0]);
                    ++s.source->R.px[0];
                    return WrittenBack::SourcePlanes;
                });
            };
            const std::string what = std::string(c.text) + " " + std::to_string(static_cast<int>(c.renew));
            if (failing) {
                EXPECT_THROW(run(), std::runtime_error) << what;
                EXPECT_EQ(host->calls(), c.failedCalls) << what;
                // A fill that fails inside the bracket must still leave the host released.
                expectReleased();
                continue;
            }
            run();
            EXPECT_EQ(spy.count("FillBufferColor"), c.fills) << what;
            // With Remade the colour is repainted before each frame, so the step's increment never
            // carries over: 30, 30, 30.
            EXPECT_EQ(seen, (std::vector<int>{c.seen[0], c.seen[1], c.seen[2]})) << what;
        }
    }
}

// With FilterFrom::CopyOfFrame each step's source is the filter applied to a copy of that step's
// own frame, while the frame itself stays unfiltered.
TEST_F(RunFrameTest, AFilterOnACopyOfTheFrameInHandIsEachFramesOwn) {
    makeAnimation(2, 1, 4);
    const PlainFrameDescription d{
        .colour = ColourPlanes::IntoSwapCopy, .filter = FilterFrom::CopyOfFrame, .renew = Renewal::KeptCopy};
    runPlainTransition(d, PlainCall(0, 3, kNegative), [](Step& s) {
        const RgbPlanes own = lvtest::animationFrame(2, 1, s.i);
        EXPECT_EQ(s.frame, own) << "the frame is not filtered itself";
        // The expected source is a solid plane of 255 minus each channel's first byte of the
        // step's frame.
        EXPECT_EQ(*s.source, lvtest::solid(2, 1, 255 - own.R.px[0], 255 - own.G.px[0], 255 - own.B.px[0]));
        s.source->R.px[0] = 0;  // the next frame's filter starts from its own frame
        return WrittenBack::FramePlanes;
    });
    // The steps return FramePlanes without changing the frame, so every frame ends as it began.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(host->model().frameRef(i), lvtest::animationFrame(2, 1, i)) << i;
}

// A frame taken from the host gives the bytes and the calls a copied frame gives: each step sees its own frame
// and source, writes a byte of the frame in place and one of the source, and the frame or the source is
// written back. Only the frames after the first are the host's own planes; a filter source that is a second
// read of the frame makes every frame a copy, since that read must find the frame in the host.
TEST_F(RunFrameTest, AFrameTakenFromTheHostWritesWhatACopiedFrameWrites) {
    const struct {
        FilterFrom filter;
        const char* text;
        WrittenBack written;
        bool owned;  // whether the later frames are the host's own planes
    } cases[] = {
        {FilterFrom::SecondRead, "Swap", WrittenBack::FramePlanes, true},
        {FilterFrom::SecondRead, "Swap", WrittenBack::SourcePlanes, true},
        {FilterFrom::SecondRead, "Negative", WrittenBack::FramePlanes, false},
        {FilterFrom::SecondRead, "Negative", WrittenBack::SourcePlanes, false},
        {FilterFrom::CopyOfFrame, "Negative", WrittenBack::SourcePlanes, true},
        {FilterFrom::OnFrame, "GreyScale", WrittenBack::FramePlanes, true},
    };
    // seen takes two entries per step, frame then source. frames is the host's frames after the
    // run. owned records, for each step, whether the frame's red plane is the host's plane at that
    // index before the run.
    struct Outcome {
        std::vector<RgbPlanes> seen;  // each step's frame and source as it found them
        std::vector<RgbPlanes> frames;
        QStringList calls;
        std::vector<bool> owned;
    };
    // Runs one case with the frame either copied or taken from the host and returns what it saw;
    // the two outcomes must match field by field.
    auto run = [&](FrameRead read, FilterFrom filter, const char* text, WrittenBack written, int failAt) {
        makeAnimation(2, 1, 4);
        host->model().setSwap(quorvelle::Channel::R, ColorPlane(2, 1, 77));
        host->setRecording(true);
        host->clearCalls();
        std::vector<const uint8_t*> before;
        // These red-plane data pointers, taken before the run, are what a step's frame is compared
        // against to tell whether it is the host's own plane.
        for (int i = 0; i < 4; ++i) before.push_back(host->model().frameRef(i).R.data());
        const PlainFrameDescription d{.filter = filter, .read = read};
        Outcome o;
        auto step = [&](Step& s) {
            if (s.i == failAt) throw std::runtime_error("kernel failed");
            o.seen.push_back(s.frame);
            // A missing source is recorded as empty planes so frame and source stay paired in
            // seen.
            o.seen.push_back(s.source ? *s.source : RgbPlanes());
            o.owned.push_back(s.frame.R.data() == before[static_cast<size_t>(s.i)]);
            s.frame.G.px[1] = static_cast<uint8_t>(200 + s.i);
            if (s.source) ++s.source->B.px[0];
            return written;
        };
        if (failAt < 0) runPlainTransition(d, PlainCall(0, 3, text), step);
        else EXPECT_THROW(runPlainTransition(d, PlainCall(0, 3, text), step), std::runtime_error);
        for (int i = 0; i < 4; ++i) o.frames.push_back(host->model().frameRef(i));
        o.calls = host->calls();
        return o;
    };
    for (const auto& c : cases) {
        for (int failAt : {-1, 2}) {
            const std::string what = std::string(c.text) + " " + std::to_string(static_cast<int>(c.filter)) + " " +
                                     std::to_string(static_cast<int>(c.written)) + " failing at " +
                                     std::to_string(failAt);
            const Outcome copied = run(FrameRead::Copy, c.filter, c.text, c.written, failAt);
            const Outcome taken = run(FrameRead::Take, c.filter, c.text, c.written, failAt);
            EXPECT_EQ(taken.seen, copied.seen) << what;
            EXPECT_EQ(taken.frames, copied.frames) << what;
            EXPECT_EQ(taken.calls, copied.calls) << what;
            if (failAt < 0) {
                // The first step's frame is never the host's own. Later frames are owned exactly
                // when the case says so.
                EXPECT_EQ(taken.owned, (std::vector<bool>{false, c.owned, c.owned, c.owned})) << what;
            } else {
                EXPECT_FALSE(host->locked()) << what;
                // The kernel throws on frame 2, so frames 2 and 3 keep their starting contents
                // even when taken from the host.
                for (int i = 2; i < 4; ++i)
                    EXPECT_EQ(taken.frames[static_cast<size_t>(i)], lvtest::animationFrame(2, 1, i)) << what;
            }
        }
    }
}

// kProgressBarBracket ends the run without closing a status. afterFrames is given the range's
// first frame and returns the host to frame 3 before the bracket releases.
TEST_F(RunFrameTest, ARunCanEndBackOnItsFirstFrameWithTheProgressBarCleared) {
    makeAnimation(2, 1, 8);
    host->setRecording(true);
    const PlainFrameDescription d{.bracket = kProgressBarBracket};
    runPlainTransition(d, PlainCall(3, 6, kSwap),
                       PlainWork{.step = [](Step&) { return WrittenBack::FramePlanes; },
                                 .afterFrames = [](HostObject& h, int32_t first) { h.Quo_GotoFrame(first); }});
    const QStringList calls = host->calls();
    // The last frame's blue plane is set and afterFrames moves to frame 3. Then the bracket clears
    // the progress bar to 0, restores the pointer and unlocks.
    EXPECT_EQ(calls.mid(calls.size() - 5), (QStringList{"Quo_SetBbuffer", "Quo_GotoFrame(3)", "Quo_SetProgress(0)",
                                                        "Quo_RestorePointer", "Quo_Unlock"}));
    EXPECT_FALSE(calls.contains("quo_StatusClose"));
    EXPECT_EQ(host->model().currentFrame(), 3);
    expectReleased();
}
