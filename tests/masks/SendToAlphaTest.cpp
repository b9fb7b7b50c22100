/*
 * Checks both entry points that turn a picture's grey into the alpha plane, one reading the
 * current frame and one the swap picture. The first test fills the unused picture with another
 * colour and the alpha plane with 77, so a wrong source or a write past the last column or row
 * would show, and it fixes the host call order and what must stay untouched. The second reads the
 * progress values the run reports.
 */
#include "masks/SendToAlpha.h"

#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <QDir>

using namespace lvtest;

namespace {

class SendToAlphaTest : public HostFixture {};

struct Source {
    const char* name;
    void (*run)();
    bool swap;
};
// swap tells the test which picture receives sourcePicture(); the other one gets a plain colour
// whose grey differs.
const Source kSources[] = {{"current frame", lv::SendMain2Alpha, false}, {"swap", lv::SendSwap2Alpha, true}};

// Highest indices 5 and 1: row 0 holds five pixels of the copy, then column W; row 1 is row H.
lv::RgbPlanes sourcePicture() {
    lv::RgbPlanes p = solid(5, 1, 60, 60, 60);
    // The values sit near rounding edges, and the expected alpha is their rounded mean: 10, 20, 31
    // averages 20.33 and is expected as 20, while 0, 1, 1 averages 0.67 and is expected as 1.
    const int row0[6][3] = {{10, 20, 31}, {0, 0, 1}, {0, 1, 1}, {255, 255, 254}, {255, 255, 255}, {90, 90, 90}};
    for (int x = 0; x < 6; ++x)
        for (int c = 0; c < 3; ++c) p[c].at(x, 0) = static_cast<uint8_t>(row0[x][c]);
    return p;
}

void setSwap(quorvelle::Model& m, const lv::RgbPlanes& p) {
    for (int c = 0; c < 3; ++c) m.setSwap(static_cast<quorvelle::Channel>(c), p[c]);
}

TEST_F(SendToAlphaTest, GreyOfTheSourceFillsAllButTheLastColumnAndRow) {
    for (const Source& s : kSources) {
        makeAnimation(5, 1, 2);
        auto& m = host->model();
        m.gotoFrame(1);
        const lv::RgbPlanes other = solid(5, 1, 200, 100, 0);
        if (s.swap) {
            m.setCurrent(other);
            setSwap(m, sourcePicture());
        } else {
            m.setCurrent(sourcePicture());
            setSwap(m, other);
        }
        m.setAlpha(lv::ColorPlane(5, 1, 77));
        const lv::RgbPlanes mainBefore = m.current();
        host->setRecording(true);
        host->clearCalls();

        s.run();

        EXPECT_EQ(m.alpha(), plane(5, 1, {20, 0, 1, 255, 255, 77, 77, 77, 77, 77, 77, 77})) << s.name;
        EXPECT_EQ(host->calls(), (QStringList{"Quo_AlphaOn", "Quo_SaveUndo", "Quo_SetProgress(0)", "Quo_SetAbuffer",
                                              "Quo_AlphaOff", "Quo_AlphaOn", "Quo_InitMarquee"}))
            << s.name;
        // The host's undo holds the picture; no undo files; the frame and both pictures stay.
        EXPECT_TRUE(host->hasUndo()) << s.name;
        // An empty temp directory shows that the undo went to the host alone and not to a file.
        EXPECT_TRUE(QDir(tempDir.path()).isEmpty(QDir::Files)) << s.name;
        EXPECT_EQ(m.currentFrame(), 1) << s.name;
        EXPECT_EQ(m.current(), mainBefore) << s.name;
        EXPECT_EQ(m.swap(quorvelle::Channel::R), (s.swap ? sourcePicture() : other).R) << s.name;
        EXPECT_TRUE(ui.log.isEmpty()) << s.name;
    }
}

TEST_F(SendToAlphaTest, ProgressOnRowsOneTwentyOneFortyOneThenZero) {
    struct Case {
        int32_t W, H;
        QStringList progress;
    };
    // Progress comes at rows 1, 21 and 41 of the visited rows 0..H-1 as row*100/H, then 0. For H
    // 45 that gives 1*100/45 = 2.22.., 21*100/45 = 46.67 and 41*100/45 = 91.11. H 1 visits only
    // row 0 and reports just the closing 0.
    const Case cases[] = {
        {1, 45, {"2.22222222222222", "46.6666666666667", "91.1111111111111", "0"}},
        {1, 1, {"0"}},
        {0, 3, {"33.3333333333333", "0"}},  // no column is visited, the rows still count
        {1, 0, {"0"}},
    };
    for (const Case& c : cases) {
        for (const Source& s : kSources) {
            host->model().newBuffer(c.W, c.H);
            host->model().setAlpha(lv::ColorPlane(c.W, c.H, 77));
            host->setRecording(true);
            host->clearCalls();

            s.run();

            QStringList progress;
            for (const QString& call : host->calls())
                if (call.startsWith("Quo_SetProgress(")) progress << call.mid(16).chopped(1);
            EXPECT_EQ(progress, c.progress) << c.W << " x " << c.H << ", " << s.name;
            EXPECT_EQ(host->calls().last(), "Quo_InitMarquee");
            // Nothing visited: the plane goes back as it came.
            if (c.W == 0 || c.H == 0) {
                EXPECT_EQ(host->model().alpha(), lv::ColorPlane(c.W, c.H, 77)) << c.W << " x " << c.H;
            }
        }
    }
}

}  // namespace
