// Where the program's boxes stand, with the host's own Qt boxes and requesters, chosen from the menus with the
// mouse and typed into as a user does: each over the window whose menu raised it.
#include "app/ProgramWindows.h"

#include "support/BoxDriver.h"
#include "support/DialogHelpers.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"
#include "quorvelle/QtHostUi.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>

using namespace lvtest;

namespace {

// A click of the left button at a place of w, posted as the window system delivers one.
void postClickAt(QWidget* w, QPoint at) {
    const QPointF global = w->mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class BoxPlacesTest : public HostFixture {
protected:
    BoxPlacesTest() {
        host->setUi(qtUi);
        windows.panel().endProgram = [] {};
        windows.show();
        QFile bad(temp("bad.png"));
        bad.open(QIODevice::WriteOnly);
        bad.write("not a picture");
    }
    ~BoxPlacesTest() override {
        host->setUi(ui);
        QCoreApplication::processEvents();
    }

    // The user opens a window's menu and chooses an entry, with the mouse; the entry runs from the event loop.
    static void chooseMenu(QMainWindow& window, const QString& menu, const QString& entry) {
        QMenuBar* bar = window.menuBar();
        for (QAction* m : bar->actions()) {
            if (m->text().remove('&') != menu) continue;
            postClickAt(bar, bar->actionGeometry(m).center());
            QCoreApplication::processEvents();
            QMenu* popup = m->menu();
            ASSERT_TRUE(popup->isVisible());
            for (QAction* a : popup->actions())
                if (a->text().remove('&') == entry) return postClickAt(popup, popup->actionGeometry(a).center());
        }
        FAIL() << "no entry " << entry.toStdString();
    }

    quorvelle::QtHostUi qtUi;
    lv::ProgramWindows windows{*host};
};

}  // namespace

// A file that cannot be read is told over the window whose File menu opened it: the host's File > Open over the
// host's window, the panel's File > Open AnimGif over the panel, whichever window the user worked in before. The
// host's title stays.
TEST_F(BoxPlacesTest, AFileThatCannotBeReadIsToldOverTheWindowThatAskedForIt) {
    QMainWindow& hostWindow = windows.hostWindow();
    lv::Mainfrm& panel = windows.panel();
    const struct {
        const char* what;
        QMainWindow* window;
        const char* menu;
        const char* entry;
        QWidget* before;  // where the user clicked last before
        QString message;
    } cases[] = {
        {"the host's File > Open", &hostWindow, "File", "Open...", &panel,
         "Cannot read " + temp("bad.png") + ": Unsupported image format"},
        {"the panel's File > Open AnimGif", &panel, "File", "Open AnimGif", &hostWindow,
         "Import Failed, Must be Animated Gif."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString title = hostWindow.windowTitle();
        postClick(c.before);
        QCoreApplication::processEvents();
        QStringList told;
        QWidget* over = nullptr;
        BoxDriver user([&](QWidget* box) {
            if (auto* m = qobject_cast<QMessageBox*>(box)) {
                told << m->text();
                over = m->parentWidget();
                m->accept();
            } else if (qobject_cast<QFileDialog*>(box)) {
                user.typeAndReturn(temp("bad.png"));
            }
        });
        chooseMenu(*c.window, c.menu, c.entry);
        for (int i = 0; i < 400 && told.isEmpty(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 25);
        EXPECT_EQ(told, QStringList{c.message});
        EXPECT_EQ(over, c.window);
        EXPECT_EQ(hostWindow.windowTitle(), title);
    }
}
