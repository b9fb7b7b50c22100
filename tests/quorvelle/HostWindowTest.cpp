// The host's window, offscreen: what it shows of the model.
#include "quorvelle/HostWindow.h"
#include "gif/FreeMemory.h"
#include "quorvelle/RunHold.h"
#include "support/GifFiles.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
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

// The colour the window shows at the picture's top-left corner.
QRgb shownCorner(const quorvelle::HostWindow& w) { return w.pictureView()->pixmap().toImage().pixel(0, 0); }

TEST_F(HostWindowTest, FollowsTheModelWheneverTheHostIsNotLocked) {
    quorvelle::HostWindow w(*host);
    w.show();
    EXPECT_EQ(w.frameLabel()->text(), "No frames");
    lv::HostObject h;
    h.Quo_NewBuffer(8, 6);
    h.Quo_CreateAnimAdv(5, 2);
    for (int i = 0; i < 5; ++i) h.setFrame(lvtest::animationFrame(8, 6, i), i);
    h.Quo_GotoFrame(3);
    QCoreApplication::processEvents();  // back in the event loop, with no touch of the window
    EXPECT_EQ(w.scrubber()->maximum(), 4);
    EXPECT_EQ(w.scrubber()->value(), 3);
    EXPECT_EQ(w.frameLabel()->text(), "Frame 4 of 5");
    EXPECT_EQ(shownCorner(w), qRgb(31, 32, 33));

    // Under the lock the window stays as it was, even when the event loop runs (a box inside a run).
    h.Quo_Lock();
    h.Quo_GotoFrame(1);
    h.Quo_SetRbuffer(lv::ColorPlane(8, 6, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameLabel()->text(), "Frame 4 of 5");
    EXPECT_EQ(shownCorner(w), qRgb(31, 32, 33));

    h.Quo_Unlock();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.scrubber()->value(), 1);
    EXPECT_EQ(w.frameLabel()->text(), "Frame 2 of 5");
    EXPECT_EQ(shownCorner(w), qRgb(200, 12, 13));

    h.Quo_CreateAnimAdv(0, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameLabel()->text(), "No frames");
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

QAction* menuCommand(const quorvelle::HostWindow& w, const QString& text) {
    for (QAction* menu : w.menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->text().remove('&') == text) return a;
    return nullptr;
}

TEST_F(HostWindowTest, SwapBufferFilledFromAFileAndExchangedWithTheFrame) {
    makeAnimation(3, 2, 2);
    host->model().gotoFrame(1);
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(img.save(temp("other.png")));
    quorvelle::HostWindow w(*host);
    w.show();
    QAction* open = menuCommand(w, "Open into Swap Buffer...");
    QAction* exchange = menuCommand(w, "Exchange Main and Swap");
    ASSERT_TRUE(open && exchange);

    ui.fileAnswers = {"", temp("other.png")};
    open->trigger();  // cancelled
    EXPECT_EQ(host->model().swap(quorvelle::Channel::G), lv::ColorPlane(3, 2, 0));
    open->trigger();
    EXPECT_EQ(ui.log, (QStringList{"open: Open into Swap Buffer", "open: Open into Swap Buffer"}));
    // Fitted to the picture's 3 x 2, the stored edge column and row included.
    const lv::RgbPlanes other = lvtest::solid(3, 2, 10, 200, 30);
    EXPECT_EQ(host->model().swap(quorvelle::Channel::G), other.G);
    EXPECT_EQ(host->model().frameRef(1), lvtest::animationFrame(3, 2, 1));

    exchange->trigger();
    EXPECT_EQ(host->model().frameRef(1), other);
    EXPECT_EQ(host->model().swap(quorvelle::Channel::R), lvtest::animationFrame(3, 2, 1).R);
    EXPECT_EQ(host->model().frameRef(0), lvtest::animationFrame(3, 2, 0));
    EXPECT_EQ(shownCorner(w), qRgb(10, 200, 30));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A 2 x 2 GIF of n frames, frame f in colour f of black, red, green, blue; 17 bytes a frame, then the trailer.
QByteArray tinyGif(int frames) {
    QByteArray g("GIF89a");
    g += QByteArray::fromHex("0200" "0200" "81" "0000" "000000" "ff0000" "00ff00" "0000ff");
    for (int f = 0; f < frames; ++f) {
        g += QByteArray::fromHex("2c" "00000000" "0200" "0200" "00" "02");
        // LZW codes of 3 bits, lowest first: a clear (4) before each of the four pixels, then the end (5).
        const int c = f % 4;
        uint32_t bits = 0;
        int n = 0;
        for (int code : {4, c, 4, c, 4, c, 4, c, 5}) {
            bits |= static_cast<uint32_t>(code) << n;
            n += 3;
        }
        g += char(4);
        for (int i = 0; i < 4; ++i) g += char((bits >> (8 * i)) & 255);
        g += char(0);
    }
    return g + ';';
}

TEST_F(HostWindowTest, AGifCutShortOpensWhatWasReadAndSaysSo) {
    struct Case {
        int cut, frames;
        QString message;
    };
    const Case cases[] = {
        {0, 3, ""},
        {1, 3, "walk.gif is damaged: 3 frames were read."},  // no trailer
        {10, 2, "walk.gif is damaged: 2 frames were read."},
        {30, 1, "walk.gif is damaged: 1 frame was read."},
    };
    const QByteArray whole = tinyGif(3);
    for (const Case& c : cases) {
        QFile f(temp("walk.gif"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(whole.size() - c.cut));
        f.close();
        ui.clear();
        quorvelle::HostWindow w(*host);
        EXPECT_TRUE(w.openFile(f.fileName())) << c.cut;
        EXPECT_EQ(ui.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.cut;
        EXPECT_EQ(host->model().totalFrames(), c.frames == 1 ? 0 : c.frames) << c.cut;
    }
}

TEST_F(HostWindowTest, AFileThatIsNoPictureIsReported) {
    quorvelle::HostWindow w(*host);
    EXPECT_FALSE(w.openFile(temp("missing.gif")));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(host->model().width(), 320);
}

// Inside a run the event loop does not run, so nothing is laid out later: each display must be whole at once.
TEST_F(HostWindowTest, ProgressAndStatusShowWholeInsideARun) {
    quorvelle::HostWindow w(*host);
    w.show();
    QCoreApplication::processEvents();
    auto whole = [&](QWidget* x) {
        const QRect at(x->mapTo(&w, QPoint(0, 0)), x->size());
        return x->isVisible() && w.rect().contains(at) && x->width() >= x->sizeHint().width();
    };
    lv::HostObject h;
    h.Quo_Lock();
    h.quo_status(0);
    h.quo_status(64);
    EXPECT_EQ(w.statusDisplay()->text(), "Working: 64%");
    EXPECT_TRUE(whole(w.statusDisplay()));
    h.Quo_SetProgress(64);
    EXPECT_TRUE(whole(w.progressBar()));
    EXPECT_TRUE(whole(w.statusDisplay()));
    EXPECT_FALSE(w.progressBar()->geometry().intersects(w.statusDisplay()->geometry()));
    h.Quo_SetProgress(0);
    EXPECT_FALSE(w.progressBar()->isVisible());
}

// A run that shows no progress of its own (an undo's save or restore, a slot's load) is shown by the frames it
// works through, forward only; a run's own progress or status takes the bar over, and the run's end clears it.
TEST_F(HostWindowTest, ARunWithoutProgressShowsTheFramesItWorksThrough) {
    makeAnimation(3, 2, 10);
    quorvelle::HostWindow w(*host);
    w.show();
    lv::HostObject h;
    h.Quo_GotoFrame(4);  // outside a run: no bar
    EXPECT_FALSE(w.progressBar()->isVisible());
    {
        quorvelle::RunHold hold;
        h.getFrame(2);
        EXPECT_TRUE(w.progressBar()->isVisible());
        EXPECT_EQ(w.progressBar()->text(), "Frame 3 of 10");
        h.setFrame(lvtest::animationFrame(3, 2, 0), 6);
        EXPECT_EQ(w.progressBar()->text(), "Frame 7 of 10");
        h.Quo_GotoFrame(0);  // the return at the end of a run
        EXPECT_EQ(w.progressBar()->text(), "Frame 7 of 10");
        h.quo_status(40);
        EXPECT_FALSE(w.progressBar()->isVisible());
        EXPECT_EQ(w.statusDisplay()->text(), "Working: 40%");
        h.Quo_GotoFrame(8);
        EXPECT_FALSE(w.progressBar()->isVisible());
        h.quo_StatusClose();
        h.Quo_SetProgress(25);
        h.Quo_GotoFrame(9);
        EXPECT_EQ(w.progressBar()->text(), "25%");
        h.Quo_SetProgress(0);
        h.Quo_GotoFrame(9);  // from its first progress or status on, the run shows its own
        EXPECT_FALSE(w.progressBar()->isVisible());
    }
    EXPECT_FALSE(w.progressBar()->isVisible());
    {
        quorvelle::RunHold hold;  // a run that touches no frame: the next run still starts afresh
        h.quo_status(10);
        h.quo_StatusClose();
    }
    {
        quorvelle::RunHold hold;
        h.Quo_GotoFrame(1);
        EXPECT_EQ(w.progressBar()->text(), "Frame 2 of 10");
    }
}

// The title names the file the user last opened, by its name: a new buffer (an effect's or an undo's) keeps
// it, an import names it by the file the user chose (the program names the picture after that file's path, or
// after the last frame file it read in the host's temporary folder), and a stored slot by its own name.
TEST_F(HostWindowTest, TheTitleNamesTheFileTheUserLastOpened) {
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(temp("picA.png")));
    quorvelle::HostWindow w(*host);
    lv::HostObject h;
    EXPECT_EQ(w.windowTitle(), "Quorvelle - Untitled");
    ASSERT_TRUE(w.openFile(temp("picA.png")));
    h.Quo_NewBuffer(4, 3);
    EXPECT_EQ(w.windowTitle(), "Quorvelle - picA.png");
    ui.fileAnswers = {"/home/me/pictures/dance.gif"};
    h.Quo_RequestFile_open("Import animated gif", "", "gif(*.gif)|*.gif");
    h.Quo_RenameBuffer(temp("gif_frame-782.bmp"));
    EXPECT_EQ(w.windowTitle(), "Quorvelle - dance.gif");
    EXPECT_EQ(host->pictureName(), temp("gif_frame-782.bmp"));  // the name the system gave stays the host's
    h.Quo_RenameBuffer("/home/me/pictures/dance.gif");
    EXPECT_EQ(w.windowTitle(), "Quorvelle - dance.gif");
    h.Quo_RenameBuffer("Stored Animation #2");
    EXPECT_EQ(w.windowTitle(), "Quorvelle - Stored Animation #2");
}

// File > Open replaces the picture and its frames; the swap picture the user put there stays, fitted.
TEST_F(HostWindowTest, OpeningAFileKeepsTheSwapPicture) {
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(img.save(temp("big.png")));
    host->model().setSwapPicture(lvtest::solid(320, 240, 90, 80, 70));
    quorvelle::HostWindow w(*host);
    ASSERT_TRUE(w.openFile(temp("big.png")));
    EXPECT_EQ(host->model().swapRef(), lvtest::solid(6, 4, 90, 80, 70));
}

// What the user would lose by ending the program: changes since the picture was opened; the window's own
// commands that change the picture count too.
TEST_F(HostWindowTest, ChangesSinceTheFileWasOpenedAreUnsavedWork) {
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(temp("pic.png")));
    quorvelle::HostWindow w(*host);
    EXPECT_FALSE(host->holdsUnsavedWork());  // the blank picture it starts with
    lv::HostObject h;
    h.Quo_CreateAnim(3);
    EXPECT_TRUE(host->holdsUnsavedWork());
    ASSERT_TRUE(w.openFile(temp("pic.png")));
    EXPECT_FALSE(host->holdsUnsavedWork());
    h.Quo_GotoFrame(0);
    ASSERT_TRUE(w.openSwapFile(temp("pic.png")));
    EXPECT_FALSE(host->holdsUnsavedWork());
    menuCommand(w, "Exchange Main and Swap")->trigger();
    EXPECT_TRUE(host->holdsUnsavedWork());
    h.workSaved();
    EXPECT_FALSE(host->holdsUnsavedWork());
    h.Quo_SetAbuffer(lv::ColorPlane(3, 2, 1));
    EXPECT_TRUE(host->holdsUnsavedWork());
}

lv::FreeMemory hundredMegabytesFree() { return {100'000'000, false}; }

// Every picture the host holds opens where memory allows, Qt's default limit of 128 MB a picture notwithstanding:
// a 7000 x 7000 PNG (196 MB decoded) through both of the window's Open commands. With less memory free than it
// needs it is refused with the figure before anything is decoded (a copy cut off in its data is refused the same),
// and one larger than the host holds is refused for its size; the host keeps what it had.
TEST_F(HostWindowTest, ALargePictureOpensWhereMemoryAllowsAndIsRefusedBeforeDecodingWhereNot) {
    QByteArray png;
    {
        QImage img(7000, 7000, QImage::Format_RGB32);
        img.fill(qRgb(10, 20, 30));
        img.setPixel(0, 0, qRgb(1, 2, 3));
        img.setPixel(6999, 6999, qRgb(200, 100, 50));
        ASSERT_TRUE(img.save(temp("big.png"), "PNG", 80));  // the fastest compression: flat rows still pack small
        QFile f(temp("big.png"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        png = f.read(64 << 10);
        QImage wide(40000, 1, QImage::Format_RGB32);
        wide.fill(Qt::red);
        ASSERT_TRUE(wide.save(temp("wide.png")));
    }
    {
        QFile cut(temp("cut.png"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(png);
    }
    quorvelle::HostWindow w(*host);
    QAction* open = menuCommand(w, "Open...");
    QAction* swap = menuCommand(w, "Open into Swap Buffer...");
    ASSERT_TRUE(open && swap);

    const lv::FreeMemorySource system = lv::setFreeMemorySource(hundredMegabytesFree);
    ui.fileAnswers = {temp("big.png"), temp("cut.png"), temp("cut.png")};
    open->trigger();
    open->trigger();
    swap->trigger();
    lv::setFreeMemorySource(system);
    ASSERT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(QString(ui.messages[1]).replace("cut.png", "big.png"), ui.messages[0]);  // the header alone is weighed
    // The decoded picture (196 MB) and the planes made of it (147 MB) at least.
    const QRegularExpression refused(
        "^(big|cut)\\.png is 7000 x 7000 pixels, which needs ([0-9.]+) MB of memory; the system has 100\\.0 MB of "
        "memory available now\\.$");
    for (const QString& m : ui.messages) {
        const QRegularExpressionMatch match = refused.match(m);
        ASSERT_TRUE(match.hasMatch()) << m.toStdString();
        EXPECT_GE(match.captured(2).toDouble(), 343.0) << m.toStdString();
    }
    EXPECT_EQ(host->model().width(), 320);
    EXPECT_EQ(host->model().swapRef(), lv::RgbPlanes(320, 240));

    ui.clear();
    ui.fileAnswers = {temp("wide.png")};
    open->trigger();
    EXPECT_EQ(ui.messages, QStringList{"wide.png is 40000 x 1 pixels, larger than the 32766 x 32766 the host holds."});

    ui.clear();
    ui.fileAnswers = {temp("big.png"), temp("big.png")};
    swap->trigger();  // fitted to the 320 x 240 picture
    EXPECT_EQ(host->model().swapRef().G.at(160, 120), 20);
    open->trigger();
    ASSERT_EQ(host->model().width(), 7000);
    ASSERT_EQ(host->model().height(), 7000);
    const lv::RgbPlanes& picture = host->model().current();
    EXPECT_EQ(qRgb(picture.R.at(0, 0), picture.G.at(0, 0), picture.B.at(0, 0)), qRgb(1, 2, 3));
    EXPECT_EQ(qRgb(picture.R.at(6999, 6999), picture.G.at(6999, 6999), picture.B.at(6999, 6999)), qRgb(200, 100, 50));
    EXPECT_EQ(picture.G.at(3500, 3500), 20);
    EXPECT_EQ(picture.R.at(7000, 7000), 200);  // the edge column and row repeat the picture's last
    EXPECT_EQ(w.windowTitle(), "Quorvelle - big.png");
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

// Qt's GIF reader tells the first frame's width as the picture's where the screen is wider than 2000 pixels:
// a GIF is weighed by its screen, and a screen of 12 MB whose first frame is one pixel goes into the swap buffer.
TEST_F(HostWindowTest, AGifIntoTheSwapBufferIsWeighedByItsScreen) {
    lvtest::GifBuilder gif(3000, 1000, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, 2);
    gif.frame(0, 0, 1, 1, {1}).frame(0, 0, 2, 1, {3, 3}).trailer();
    QFile f(temp("wide.gif"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gif.bytes);
    f.close();
    quorvelle::HostWindow w(*host);
    ASSERT_TRUE(w.openSwapFile(f.fileName()));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(host->model().swapRef().G.at(160, 120), 255);  // the screen's background, green, fitted
}
