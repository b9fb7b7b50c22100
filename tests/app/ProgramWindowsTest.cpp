// The program's windows together: the host window's close ends the program through the panel's Quit, and
// every way of ending it lets the host keep the user's unsaved work.
#include "app/ProgramWindows.h"

#include "support/HostFixture.h"
#include "quorvelle/RunHold.h"
#include "support/QtPrint.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <functional>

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

    QAction* hostMenu(const QString& text) {
        for (QAction* menu : windows.hostWindow().menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                if (a->text().remove('&') == text) return a;
        return nullptr;
    }

    lv::ProgramWindows windows{*host};
    int ended = 0;
};

const QString kLoseWork = "lose: Quorvelle holds work that has not been exported.\n\nQuit and lose it?";

TEST_F(ProgramWindowsTest, ClosingTheHostWindowQuitsAsThePanelDoes) {
    writeAnimUndo();
    ui.questionAnswers = {1};
    windows.hostWindow().close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.log, QStringList{"question: \nClear Animation Undo file?"});
    EXPECT_FALSE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_EQ(ended, 1);

    // File > Quit of the host window is the same close; a No keeps the file and still ends the program.
    writeAnimUndo();
    ui.clear();
    ui.questionAnswers = {2};
    hostMenu("Quit")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.log, QStringList{"question: \nClear Animation Undo file?"});
    EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));
    EXPECT_EQ(ended, 2);
}

// Every way of ending the program asks first whether to lose the host's work that was not exported; Cancel
// keeps both windows and the undo files, and asks nothing more.
TEST_F(ProgramWindowsTest, UnsavedWorkIsAskedForFirstAndCancelKeepsEverything) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the panel's close box", [this] { windows.panel().close(); }},
        {"the panel's Quit", [this] { windows.panel().menuQuit->trigger(); }},
        {"the host's close box", [this] { windows.hostWindow().close(); }},
        {"the host's Quit", [this] { hostMenu("Quit")->trigger(); }},
    };
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        makeAnimation(3, 2, 4);
        writeAnimUndo();
        ui.clear();
        ui.loseAnswers = {false};
        end();
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.log, QStringList{kLoseWork});
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(windows.panel().isVisible());
        EXPECT_TRUE(windows.hostWindow().isVisible());
        EXPECT_TRUE(QFile::exists(temp("AnimUndo.dat")));

        ui.clear();
        ui.loseAnswers = {true};
        ui.questionAnswers = {2};
        end();
        QCoreApplication::processEvents();
        EXPECT_EQ(ui.log, (QStringList{kLoseWork, "question: \nClear Animation Undo file?"}));
        EXPECT_EQ(ended, 1);
        ended = 0;
    }
}

// Both windows closed while a run holds the program: the closes come after the run, and the user is asked once.
TEST_F(ProgramWindowsTest, ClosesDuringARunAreAnsweredOnceAfterIt) {
    makeAnimation(3, 2, 4);
    writeAnimUndo();
    QCoreApplication::processEvents();
    {
        quorvelle::RunHold hold;
        QCoreApplication::postEvent(windows.panel().windowHandle(), new QCloseEvent);
        QCoreApplication::postEvent(windows.hostWindow().windowHandle(), new QCloseEvent);
    }
    EXPECT_TRUE(ui.log.isEmpty());
    ui.loseAnswers = {false};
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    EXPECT_EQ(ui.log, QStringList{kLoseWork});
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(windows.panel().isVisible());
    EXPECT_TRUE(windows.hostWindow().isVisible());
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
