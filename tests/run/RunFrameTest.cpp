// The plain transition frame, with stand-in kernel work.
#include "run/PlainTransition.h"
#include "run/SourceKind.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace lv;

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
    int32_t i, first, last, span;
    bool hadSource;
};

TEST_F(RunFrameTest, PlainFrameVisitsTheRangeAndReportsAbsoluteProgress) {
    makeAnimation(2, 1, 11);
    host->setRecording(true);
    PlainFrameDescription d;
    d.range = RangeFrom::DialogIndices;
    d.progress = Progress::Absolute;
    d.visitFrom = 1;
    int32_t first = 0, last = 0;
    std::vector<Visit> visits;
    runPlainTransition(d, PlainCall{first, last, kSwap, RunSnapshot::forRange(2, 6)}, [&](PlainStep& s) {
        visits.push_back({s.i, s.first, s.last, s.span, s.source != nullptr});
        s.frame.R.px[0] = static_cast<uint8_t>(100 + s.i);
        return Written::Frame;
    });
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits.front().first, 2);  // the range comes from the dialog's lists, not the call's 0..0
    EXPECT_EQ(visits.front().last, 6);
    EXPECT_EQ(visits.front().i, 3);
    EXPECT_EQ(visits.back().i, 6);
    EXPECT_EQ(visits.front().span, 4);
    EXPECT_TRUE(visits.front().hadSource);
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 2).px[0], 21);  // not visited
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 5).px[0], 105);
    const QStringList calls = host->calls();
    EXPECT_EQ(calls.mid(0, 7), (QStringList{"Quo_Lock", "Quo_ChangePointer(11)", "Quo_GotoFrame(3)", "Quo_SetRbuffer",
                                            "Quo_SetGbuffer", "Quo_SetBbuffer", "quo_status(30)"}));
    EXPECT_TRUE(calls.contains("quo_status(60)"));
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"quo_StatusClose", "Quo_RestorePointer", "Quo_Unlock"}));
}

TEST_F(RunFrameTest, PlainFrameWritesTheSourceWhenAskedAndTheFrameWithoutOne) {
    makeAnimation(2, 1, 3);
    host->model().setSwap(quorvelle::Channel::R, lv::ColorPlane(2, 1, 77));
    int32_t first = 0, last = 2;
    runPlainTransition({}, PlainCall{first, last, kSwap, {}}, [](PlainStep&) { return Written::Source; });
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 1).px[0], 77);
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), lv::ColorPlane(2, 1, 77));

    makeAnimation(2, 1, 3);
    runPlainTransition({}, PlainCall{first, last, "no such source", {}}, [](PlainStep& s) {
        EXPECT_EQ(s.source, nullptr);
        return Written::Source;
    });
    EXPECT_EQ(host->model().frame(quorvelle::Channel::R, 1).px[0], 11);
}

TEST_F(RunFrameTest, PlainFrameFailingPartWayReleasesTheHostAndPassesTheError) {
    makeAnimation(2, 1, 5);
    int32_t first = 0, last = 4;
    EXPECT_THROW(runPlainTransition({}, PlainCall{first, last, kSwap, {}},
                                    [](PlainStep& s) -> Written {
                                        if (s.i == 2) throw std::runtime_error("kernel failed");
                                        return Written::Frame;
                                    }),
                 std::runtime_error);
    expectReleased();
}

TEST_F(RunFrameTest, FamiliesThatMixTheColourOrFilterTheFrameThemselves) {
    makeAnimation(2, 1, 3);
    host->setPrimaryColor(30 + 20 * 256 + 10 * 65536);
    PlainFrameDescription d;
    d.colour = ColourPlanes::Bytes;
    d.filter = FilterFrom::OnFrame;
    int32_t first = 0, last = 2;
    int steps = 0;
    runPlainTransition(d, PlainCall{first, last, kPrimaryColor, {}}, [&](PlainStep& s) {
        EXPECT_EQ(s.source, nullptr);
        EXPECT_EQ(s.colour.r, 30);
        EXPECT_EQ(s.colour.g, 20);
        EXPECT_EQ(s.colour.b, 10);
        ++steps;
        return Written::Frame;
    });
    EXPECT_EQ(steps, 3);
    runPlainTransition(d, PlainCall{first, last, kNegative, {}}, [&](PlainStep& s) {
        EXPECT_EQ(s.source, nullptr);
        return Written::Frame;
    });
}

TEST_F(RunFrameTest, WorkBeforeTheLockCanEndTheRunUnlocked) {
    makeAnimation(2, 1, 3);
    host->setRecording(true);
    for (LockPoint point : {LockPoint::BeforeSource, LockPoint::AfterSourceAndTotal}) {
        PlainFrameDescription d;
        d.lock = point;
        PlainStart seen{};
        d.beforeLock = [&](HostObject& h, const PlainStart& st) {
            seen = st;
            h.Quo_MessageBox("Too many frames");
            return false;
        };
        ui.clear();
        host->clearCalls();
        int32_t first = 0, last = 2;
        runPlainTransition(d, PlainCall{first, last, kSwap, {}}, [](PlainStep&) -> Written {
            ADD_FAILURE() << "no frame may be visited";
            return Written::Frame;
        });
        EXPECT_EQ(host->calls(), QStringList{"Quo_MessageBox(Too many frames)"});
        EXPECT_EQ(seen.W, 2);
        EXPECT_EQ(seen.span, 2);
    }
}

TEST_F(RunFrameTest, ARenewedSourceKeepsAStepsWritesForOneFrame) {
    // The step adds 1 to the source's first byte and writes the source: without renewal the additions
    // pile up from frame to frame. The step reaches the host it runs on.
    struct Case {
        bool renew;
        int written[3];
    };
    const Case cases[] = {{true, {78, 78, 78}}, {false, {78, 79, 80}}};
    for (const Case& c : cases) {
        makeAnimation(2, 1, 3);
        host->model().setSwap(quorvelle::Channel::R, lv::ColorPlane(2, 1, 77));
        PlainFrameDescription d;
        d.renewSource = c.renew;
        runPlainTransition(d, PlainCall::over(0, 2, kSwap), [](PlainStep& s) {
            EXPECT_EQ(s.host.Quo_GetCurrentFrame(), s.i);
            ++s.source->R.px[0];
            return Written::Source;
        });
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(host->model().frame(quorvelle::Channel::R, i).px[0], c.written[i]) << c.renew << " frame " << i;
        EXPECT_EQ(host->model().swap(quorvelle::Channel::R), lv::ColorPlane(2, 1, 77)) << "the swap buffer is only read";
    }
}
