// The program's windows together: the host window's close ends the program through the panel's Quit.
#include "app/ProgramWindows.h"

#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <QFile>
#include <QMenuBar>

namespace {

class ProgramWindowsTest : public lvtest::HostFixture {
protected:
    ProgramWindowsTest() {
        windows.panel().endProgram = [this] { ++ended; };
        windows.show();
    }
    void writeAnimUndo() {
        QFile f(temp("AnimUndo.dat"));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }

    lv::ProgramWindows windows{*host};
    int ended = 0;
};

TEST_F(ProgramWindowsTest, ClosingTheHostWindowQuitsAsThePanelDoes) {
    writeAnimUndo();
    ui.questionAnswers = {1};
    windows.hostWindow().close();
    EXPECT_EQ(ui.log, QStringList{"question: \nClear Animation Undo file?"});
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_EQ(ended, 1);

    // File > Quit of the host window is the same close; a No keeps the file and still ends the program.
    windows.hostWindow().show();
    writeAnimUndo();
    ui.clear();
    ui.questionAnswers = {2};
    for (QAction* menu : windows.hostWindow().menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->text().remove('&') == "Quit") a->trigger();
    EXPECT_EQ(ui.log, QStringList{"question: \nClear Animation Undo file?"});
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_EQ(ended, 2);
}

}  // namespace

// The panel opens at the host window's right, the tops level, on any screen that holds both side by side; on
// a smaller one both still stand on it.
TEST(OpeningPlaces, ThePanelBesideTheHostWindowBothOnTheScreen) {
    const QSize host(732, 666), panel(321, 256);
    for (const QRect& screen : {QRect(0, 0, 1280, 800), QRect(0, 0, 1920, 1080), QRect(1280, 24, 1280, 776)}) {
        const lv::OpeningPlaces at = lv::openingPlaces(screen, host, panel);
        const QRect h(at.host, host), p(at.panel, panel);
        EXPECT_TRUE(screen.contains(h) && screen.contains(p)) << screen.x() << " " << screen.width();
        EXPECT_GE(p.left(), h.right() + 1);
        EXPECT_EQ(p.top(), h.top());
    }
    const QRect small(0, 0, 1024, 600);
    const lv::OpeningPlaces at = lv::openingPlaces(small, host, panel);
    EXPECT_TRUE(small.contains(QRect(at.panel, panel)));
    EXPECT_EQ(at.host.x(), 8);
}
