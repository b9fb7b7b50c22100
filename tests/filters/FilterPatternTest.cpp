// The filter procedures on the headless host: which frames change and how, the host's undo, the progress,
// the refreshes and the end of a run as a filter's description places them, the alpha blend, the preview.
#include "core/PictureBox.h"
#include "filters/FilterPattern.h"
#include "filters/FilterTestKit.h"
#include "filters/NightVision.h"
#include "support/Planes.h"
#include "support/QtPrint.h"
#include "support/TransitionTestKit.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace lv;
using lvtest::around;
using lvtest::nightVision;

namespace {

// The settings a dialog hands over: its range and "Use Alpha?".
RunSnapshot settings(int first, int last, int useAlpha = 0) {
    RunSnapshot s = RunSnapshot::forRange(first, last);
    s.useAlpha = useAlpha;
    s.startText = QString::number(first);
    s.endText = QString::number(last);
    return s;
}

}  // namespace

class FilterPatternTest : public lvtest::TransitionTest {
protected:
    FilterPatternTest() : TransitionTest(3, 2, {0, 0, 0}) {}
    // Frames 0..9; the alpha plane 255 in its left half (x <= 1) and 0 elsewhere.
    void setUp(int current) {
        animation(10);
        host->model().gotoFrame(current);
        host->model().setAlpha(lvtest::plane(W, H, {255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0}));
        host->setRecording(true);
    }
    // Every frame outside first..last is the animation's own.
    bool othersOwn(int first, int last) const {
        for (int i = 0; i < host->model().totalFrames(); ++i)
            if ((i < first || i > last) && !(frame(i) == own(i))) return false;
        return true;
    }
};

TEST_F(FilterPatternTest, TheCurrentPictureIsFilteredAfterTheHostsUndo) {
    setUp(3);
    NightvisionMod::Filter_Current_Frame(FilterCall{settings(0, 9), false, nullptr});
    EXPECT_EQ(frame(3), nightVision(own(3)));
    EXPECT_TRUE(othersOwn(3, 3));
    EXPECT_EQ(host->calls(), (QStringList{"Quo_SaveUndo", "Quo_SetProgress(0)", "Quo_SetRbuffer", "Quo_SetGbuffer",
                                          "Quo_SetBbuffer", "Quo_SetProgress(0)"}));
}

TEST_F(FilterPatternTest, WithoutAnAnimationThePictureIsFiltered) {
    makeAnimation(W, H, 0);
    const RgbPlanes before = host->model().current();
    NightvisionMod::Filter_Current_Frame(FilterCall{settings(-1, -1), false, nullptr});
    EXPECT_EQ(host->model().current(), nightVision(before));
}

// Where the alpha plane is 0 the pixel keeps its own value, where it is 255 it takes the filtered one.
TEST_F(FilterPatternTest, UseAlphaShowsTheFilterOnlyWhereTheAlphaPlaneLetsItThrough) {
    for (bool range : {false, true}) {
        setUp(4);
        if (range) NightvisionMod::Filter_Frame_Range(settings(4, 4, 1));
        else NightvisionMod::Filter_Current_Frame(FilterCall{settings(0, 9, 1), false, nullptr});
        const RgbPlanes filtered = nightVision(own(4)), was = own(4);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y <= H; ++y)
                for (int x = 0; x <= W; ++x)
                    EXPECT_EQ(frame(4)[c].at(x, y), (x <= 1 ? filtered : was)[c].at(x, y)) << range << c << x << y;
        EXPECT_EQ(host->model().alpha().at(0, 0), 255);
    }
}

struct RangeCase {
    int first, last, current;
    QStringList calls;
};

TEST_F(FilterPatternTest, ARangeReportsEachFramesShareAfterItThenTheScrubberAndZero) {
    const RangeCase cases[] = {
        {2, 5, 7,
         {"Quo_GotoFrame(2)", "Quo_SetProgress(0)", "Quo_GotoFrame(3)", "Quo_SetProgress(33.3333333333333)",
          "Quo_GotoFrame(4)", "Quo_SetProgress(66.6666666666667)", "Quo_GotoFrame(5)", "Quo_SetProgress(100)",
          "Quo_ShowScrub(7, 9)", "Quo_SetProgress(0)"}},
        // One frame has no share to report: only the closing 0.
        {4, 4, 0, {"Quo_GotoFrame(4)", "Quo_ShowScrub(0, 9)", "Quo_SetProgress(0)"}},
    };
    for (const RangeCase& c : cases) {
        setUp(c.current);
        host->clearCalls();
        NightvisionMod::Filter_Frame_Range(settings(c.first, c.last));
        EXPECT_EQ(around(host->calls()), c.calls) << c.first;
        for (int i = c.first; i <= c.last; ++i) EXPECT_EQ(frame(i), nightVision(own(i))) << c.first << " " << i;
        EXPECT_TRUE(othersOwn(c.first, c.last)) << c.first;
        EXPECT_FALSE(host->calls().contains("Quo_SaveUndo")) << "a range asks no host undo";
    }
}

// The preview filters a reduced copy and shows it; the host's picture, its undo and "Use Alpha?" play no part.
TEST_F(FilterPatternTest, ThePreviewShowsAReducedFilteredCopyAndLeavesTheHostAlone) {
    setUp(2);
    PictureBox box;
    QLabel image;
    const PreviewTarget target{box, image};
    NightvisionMod::Filter_Current_Frame(FilterCall{settings(0, 9, 1), true, &target});
    EXPECT_TRUE(unchanged(10));
    EXPECT_EQ(host->calls(), QStringList{"Quo_SetProgress(0)"});
    const QImage shown = image.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(120, 120));
    const RgbPlanes expected = nightVision(lvtest::solid(120, 120, 21, 22, 23));  // frame 2 resized is uniform
    EXPECT_EQ(shown.pixelColor(60, 60), QColor(expected.R.at(60, 60), expected.G.at(60, 60), expected.B.at(60, 60)));
    EXPECT_TRUE(box.picture().isNull());
}

// The places a filter's description gives its undo, progress, refreshes and end, as the other filters use them.
TEST_F(FilterPatternTest, TheDescriptionPlacesUndoProgressRefreshesAndTheEnd) {
    FilterDescription f{
        .picture = [](FilterWork& w) { w.planes.R.px.assign(w.planes.R.size(), 200); },
        .hostUndo = HostUndo::EveryCall,
        .useAlpha = false,
        .range = RangeBy::Texts,
        .refreshAfterFrame = true,
        .rangeEnd = {EndCall::GotoFirst, EndCall::Refresh, EndCall::GotoCurrent, EndCall::ProgressZero}};
    const QStringList end{"Quo_GotoFrame(6)", "Quo_Refresh", "Quo_GotoFrame(8)", "Quo_SetProgress(0)"};
    const struct {
        RangeShare share;
        QStringList frames;  // frames 6 and 7
    } shares[] = {
        {RangeShare::BeforeFrameQuotientFirst,
         {"Quo_GotoFrame(6)", "Quo_SetProgress(0)", "write", "Quo_Refresh", "Quo_GotoFrame(7)", "Quo_SetProgress(100)",
          "write", "Quo_Refresh"}},
        {RangeShare::AfterFrameClearedBeforeWrite,
         {"Quo_GotoFrame(6)", "Quo_SetProgress(0)", "write", "Quo_Refresh", "Quo_SetProgress(0)", "Quo_GotoFrame(7)",
          "Quo_SetProgress(0)", "write", "Quo_Refresh", "Quo_SetProgress(100)"}},
    };
    RunSnapshot s = settings(-1, -1);  // positions that would name nothing
    s.startText = "6";
    s.endText = "7";
    for (const auto& c : shares) {
        f.share = c.share;
        setUp(8);
        host->clearCalls();
        Filter_Frame_Range(f, s);
        QStringList calls = host->calls();
        calls.replaceInStrings(QStringLiteral("Quo_SetRbuffer"), QStringLiteral("write"));  // the frame's first plane
        EXPECT_EQ(around(calls), QStringList{"Quo_SaveUndo"} + c.frames + end) << static_cast<int>(c.share);
        EXPECT_EQ(frame(7).R.at(0, 0), 200);
        EXPECT_TRUE(othersOwn(6, 7));
    }

    f.pictureClearsProgress = false;
    f.pictureEnd = {EndCall::Refresh};
    host->clearCalls();
    Filter_Current_Frame(f, FilterCall{s, false, nullptr});
    EXPECT_EQ(host->calls(), (QStringList{"Quo_SaveUndo", "Quo_SetRbuffer", "Quo_SetGbuffer", "Quo_SetBbuffer",
                                          "Quo_Refresh"}));
}
