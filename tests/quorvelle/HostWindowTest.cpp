// The host's window, offscreen: what it shows of the model.
#include "quorvelle/HostWindow.h"
#include "support/HostFixture.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <gtest/gtest.h>

class HostWindowTest : public lvtest::HostFixture {};

TEST_F(HostWindowTest, ShowsTitleAndFrameCount) {
    makeAnimation(8, 6, 5);
    quorvelle::HostWindow w(*host);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Quorvelle - Untitled");
    EXPECT_EQ(w.scrubber()->maximum(), 4);
    EXPECT_EQ(w.frameLabel()->text(), "Frame 1 of 5");

    lv::HostObject h;
    h.Quo_GotoFrame(3);
    h.Quo_ShowScrub(3, 5);
    h.Quo_RenameBuffer("walk");
    EXPECT_EQ(w.scrubber()->value(), 3);
    EXPECT_EQ(w.frameLabel()->text(), "Frame 4 of 5");
    EXPECT_EQ(w.windowTitle(), "Quorvelle - walk");

    h.Quo_SetProgress(30);
    EXPECT_TRUE(w.progressBar()->isVisible());
    EXPECT_EQ(w.progressBar()->value(), 30);
    h.Quo_SetProgress(0);
    EXPECT_FALSE(w.progressBar()->isVisible());
}

TEST_F(HostWindowTest, OpensAnImageWithAnEdgeColumnAndRow) {
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    img.setPixel(2, 1, qRgb(200, 100, 50));
    const QString path = temp("pic.png");
    ASSERT_TRUE(img.save(path));
    quorvelle::HostWindow w(*host);
    ASSERT_TRUE(w.openFile(path));
    EXPECT_EQ(host->model().width(), 3);
    EXPECT_EQ(host->model().height(), 2);
    EXPECT_EQ(host->model().totalFrames(), 0);
    const auto r = host->model().buffer(quorvelle::Channel::R);
    EXPECT_EQ(r.at(2, 1), 200);
    EXPECT_EQ(r.at(3, 2), 200);  // the stored edge repeats the last pixel
    EXPECT_EQ(w.windowTitle(), "Quorvelle - pic.png");
    EXPECT_EQ(quorvelle::picturePixels(host->model().current()).size(), QSize(3, 2));
}

TEST_F(HostWindowTest, AFileThatIsNoPictureIsReported) {
    quorvelle::HostWindow w(*host);
    EXPECT_FALSE(w.openFile(temp("missing.gif")));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(host->model().width(), 320);
}
