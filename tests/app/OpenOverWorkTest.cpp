// Everything the user starts that reads a file over the host's picture asks first while the host holds work
// that has not been exported, as ending the program does; Cancel keeps everything.
#include "app/ProgramWindows.h"

#include "masks/MaskFile.h"
#include "quorvelle/RunHold.h"
#include "support/GifFiles.h"
#include "support/HostFixture.h"
#include "support/Planes.h"
#include "support/QtPrint.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <functional>

using namespace lvtest;

namespace {

const QString kHolds = "lose: Quorvelle holds work that has not been exported.\n\n";
const QString kOverwrite = "question: \nThis will overwrite the current buffer!\n\nProceed?";

class OpenOverWorkTest : public HostFixture {
protected:
    OpenOverWorkTest() {
        windows.panel().endProgram = [] {};
        windows.show();
        // A two-frame GIF of 2 x 1 pixels and a three-frame animated mask of 4 x 3.
        GifBuilder gif(2, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
        gif.frame(0, 0, 2, 1, {0, 1}).frame(0, 0, 2, 1, {1, 0}).trailer();
        writeFile(gifPath, gif.bytes);
        lv::MaskWriter mask(maskPath, 3, 2, 3);
        for (int i = 0; i < 3; ++i) mask.writePlane(lv::ColorPlane(3, 2, static_cast<uint8_t>(40 * i)));
        mask.close();
    }
    ~OpenOverWorkTest() override { QCoreApplication::processEvents(); }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QAction* hostMenu(const QString& text) {
        for (QAction* menu : windows.hostWindow().menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (a->text().remove('&') == text) return a;
        return nullptr;
    }
    void runEntry(const QString& entry) { windows.panel().runRow(*lv::findRow(entry), false); }

    // Work not exported: four frames changed since the file "work.gif" was opened, and a swap buffer.
    void makeWork() {
        makeAnimation(3, 2, 4);
        host->model().gotoFrame(2);
        host->setPictureName("work.gif");
        for (int c = 0; c < 3; ++c) host->model().setSwap(static_cast<quorvelle::Channel>(c), pattern(3, 2, c));
        host->model().setFrame(solid(3, 2, 7, 8, 9), 1);
    }
    void expectWorkKept() {
        ASSERT_EQ(host->model().totalFrames(), 4);
        EXPECT_EQ(host->model().currentFrame(), 2);
        EXPECT_EQ(host->model().frameRef(0), animationFrame(3, 2, 0));
        EXPECT_EQ(host->model().frameRef(1), solid(3, 2, 7, 8, 9));
        EXPECT_EQ(host->model().frameRef(3), animationFrame(3, 2, 3));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(host->model().swap(static_cast<quorvelle::Channel>(c)), pattern(3, 2, c));
        EXPECT_EQ(windows.hostWindow().windowTitle(), "Quorvelle - work.gif");
        EXPECT_TRUE(host->holdsUnsavedWork());
    }

    lv::ProgramWindows windows{*host};
    const QString gifPath = temp("two.gif"), maskPath = temp("three.mask");
};

struct Entry {
    const char* name;
    std::function<void()> start;
    QStringList before;    // the entry's own question, answered Yes
    QString question;      // the host's, after kHolds
    QString requester;     // as the scripted host logs it
    QString file;          // "gif" or "mask"
    int32_t frames;        // what the file makes
    QString title;         // the window's title afterwards
};

}  // namespace

TEST_F(OpenOverWorkTest, EachAsksBeforeItsRequesterAndCancelKeepsEverything) {
    const Entry entries[] = {
        {"the host's File > Open", [this] { hostMenu("Open...")->trigger(); }, {},
         "Open another file and lose it?", "open: Open", "gif", 2, "Quorvelle - two.gif"},
        {"the panel's File > Open AnimGif", [this] { windows.panel().menuImportAnimGif->trigger(); },
         {}, "Open an animated GIF and lose it?", "open: Import animated gif", "gif", 2, "Quorvelle - two.gif"},
        {"Import AnimGif", [this] { runEntry("Import AnimGif"); }, {},
         "Import an animated GIF and lose it?", "open: Import animated gif", "gif", 2, "Quorvelle - two.gif"},
        {"Import Animated Mask", [this] { runEntry("Import Animated Mask"); }, {kOverwrite},
         "Import an animated alpha mask and lose it?", "open: Import Animated Alpha Mask", "mask", 3,
         "Quorvelle - work.gif"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        const QStringList asked = QStringList(e.before) << kHolds + e.question;

        // Cancel (the scripted host's false): nothing changes, no requester opens.
        makeWork();
        ui.clear();
        ui.questionAnswers.assign(e.before.size(), 1);
        ui.loseAnswers = {false};
        e.start();
        EXPECT_EQ(ui.log, asked);
        expectWorkKept();

        // The named button: the requester, then the file is the picture, as opened and not yet changed.
        ui.clear();
        ui.questionAnswers.assign(e.before.size(), 1);
        ui.loseAnswers = {true};
        ui.fileAnswers = {e.file == "gif" ? gifPath : maskPath};
        e.start();
        QStringList opened = asked;
        opened << e.requester;
        EXPECT_EQ(ui.log, opened);
        EXPECT_EQ(host->model().totalFrames(), e.frames);
        EXPECT_EQ(windows.hostWindow().windowTitle(), e.title);
        EXPECT_FALSE(host->holdsUnsavedWork());

        // Nothing to lose now: straight to the requester.
        ui.clear();
        ui.questionAnswers.assign(e.before.size(), 1);
        ui.fileAnswers = {""};
        e.start();
        EXPECT_EQ(ui.log, QStringList(e.before) << e.requester);
        EXPECT_FALSE(ui.starved);
    }
}
