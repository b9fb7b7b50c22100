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
