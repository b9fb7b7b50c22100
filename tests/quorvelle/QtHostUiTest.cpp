// The host's own boxes as the program shows them, answered by a driver that plays the user.
#include "quorvelle/QtHostUi.h"

#include "quorvelle/SaveName.h"
#include "support/BoxDriver.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using quorvelle::QtHostUi;

using Driver = lvtest::BoxDriver;

TEST(QtHostUi, AValueIsAWholeNumberWithinTheRange) {
    const struct {
        const char* text;
        std::optional<int> taken;
    } cases[] = {{"7", 7},     {" 7 ", 7},  {"0", 0},     {"782", 782}, {"783", {}}, {"-5", {}}, {"99999", {}},
                 {"abc", {}}, {"7x", {}}, {"7.5", {}}, {"", {}},     {"+7", 7}};
    for (const auto& c : cases) EXPECT_EQ(QtHostUi::wholeNumberIn(c.text, 0, 782), c.taken) << c.text;
}

// A text the value box cannot take is refused with the range and the box stays open with it; nothing typed is
// cut down into another number.
TEST(QtHostUi, TheValueBoxRefusesWhatItCannotTakeAndAsksAgain) {
    std::deque<QString> typed = {"-5", "99999", "abc", "12"};
    QStringList told;
    Driver user([&](QWidget* box) {
        if (auto* m = qobject_cast<QMessageBox*>(box)) {
            told << m->text();
            m->accept();
        } else if (auto* in = qobject_cast<QInputDialog*>(box); in && !typed.empty()) {
            in->setTextValue(typed.front());
            typed.pop_front();
            QMetaObject::invokeMethod(in, &QInputDialog::accept, Qt::QueuedConnection);
        }
    });
    QtHostUi ui;
    EXPECT_EQ(ui.valueBox("Select Frame 1", 0, 782), 12);
    EXPECT_EQ(told, QStringList(3, "Type a whole number from 0 to 782."));
}

TEST(QtHostUi, ACancelledValueBoxAnswersMinusOne) {
    Driver user([](QWidget* box) {
        if (auto* in = qobject_cast<QInputDialog*>(box)) in->reject();
    });
    QtHostUi ui;
    EXPECT_EQ(ui.valueBox("Set Horizontal Stripe Size", 1, 239.5), -1);
}

// The question before work is lost: only the button that names what is about to happen goes on; Cancel,
// Escape and a closed box keep the work.
TEST(QtHostUi, OnlyTheNamedButtonLosesTheWork) {
    for (const char* go : {"Quit", "Open"})
        for (const char* press : {go, "Cancel", "Escape", "close"}) {
            Driver user([press](QWidget* box) {
                auto* m = qobject_cast<QMessageBox*>(box);
                if (!m) return;
                if (QString(press) == "close") return m->reject();
                if (QString(press) == "Escape") {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    return void(QApplication::sendEvent(m, &escape));
                }
                for (QAbstractButton* b : m->buttons())
                    if (b->text().remove('&') == press) return b->click();
            });
            QtHostUi ui;
            EXPECT_EQ(ui.askLoseWork("Open another file and lose it?", go), QString(press) == go) << go << " " << press;
        }
}

// A name typed without an extension takes the filter's in the save requester itself, so that the file the name
// stands for is the one the requester asks about before it is replaced.
TEST(QtHostUi, TheSaveRequesterGivesATypedNameTheFiltersExtension) {
    EXPECT_EQ(QtHostUi::defaultSuffix("gif(*.gif)|*.gif"), "gif");
    EXPECT_EQ(QtHostUi::defaultSuffix("msk(*.msk)|*.msk"), "msk");
    EXPECT_EQ(QtHostUi::defaultSuffix("All files|*"), "");

    QTemporaryDir dir;
    const QString filter = "gif(*.gif)|*.gif";
    const auto typeInto = [](QWidget* box, const QString& name) {
        auto* requester = qobject_cast<QFileDialog*>(box);
        if (!requester) return false;
        requester->findChild<QLineEdit*>("fileNameEdit")->setText(name);
        QMetaObject::invokeMethod(requester, "accept", Qt::QueuedConnection);
        return true;
    };
    const struct {
        const char* typed;
        const char* answer;
    } cases[] = {{"x", "x.gif"},          {"x.gif", "x.gif"}, {"x.png", "x.png"},
                 {"x.", "x.gif"},         {"x.gif ", "x.gif"}, {"x.gif \t", "x.gif"},
                 {"d.my pictures", "d.my pictures.gif"}};
    for (const auto& c : cases) {
        Driver user([&](QWidget* box) { typeInto(box, c.typed); });
        QtHostUi ui;
        EXPECT_EQ(ui.requestFileSave("Save", dir.path(), filter), dir.filePath(c.answer)) << c.typed;
    }

    // Whatever was typed for it, the file that exists is asked about before the requester answers with it.
    QFile kept(dir.filePath("kept.gif"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    for (const char* typed : {"kept", "kept.", "kept.gif ", "kept.gif"}) {
        SCOPED_TRACE(typed);
        QStringList asked;
        int requesterShown = 0;
        Driver user([&](QWidget* box) {
            if (auto* m = qobject_cast<QMessageBox*>(box)) {
                asked << m->text();
                return m->button(QMessageBox::No)->click();
            }
            if (++requesterShown == 1) typeInto(box, typed);
            else if (auto* d = qobject_cast<QDialog*>(box)) d->reject();
        });
        QtHostUi ui;
        EXPECT_EQ(ui.requestFileSave("Save", dir.path(), filter), "");
        EXPECT_EQ(asked, QStringList{"kept.gif already exists.\nDo you want to replace it?"});
    }
}

// The name a save requester's answer stands for: blanks at its end left out, the extension added to a name
// without one.
TEST(QtHostUi, ASavedNameIsCompletedWithTheRequestersExtension) {
    const struct {
        const char* name;
        const char* ext;
        const char* completed;
    } cases[] = {{"x", "gif", "x.gif"},
                 {"x.", "gif", "x.gif"},
                 {"/a b/x. \t", "msk", "/a b/x.msk"},
                 {"x.GIF ", "gif", "x.GIF"},
                 {"x.png", "gif", "x.png"},
                 {"x.tar.gz", "gif", "x.tar.gz"},
                 {"d.my pictures", "gif", "d.my pictures.gif"},
                 {"x", "", "x"},
                 {"dir/", "gif", "dir/"},
                 {"", "gif", ""}};
    for (const auto& c : cases) EXPECT_EQ(quorvelle::completedSaveName(c.name, c.ext), c.completed) << c.name;
}

namespace {

// A top-level window of the program, shown at a place of its own and made the active one.
std::unique_ptr<QWidget> shownWindow(QRect at) {
    auto w = std::make_unique<QWidget>();
    w->setGeometry(at);
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    return w;
}

// Where the next host box opens and over which window.
struct Opened {
    QPointer<QWidget> parent;
    QRect geometry;
};

Opened nextBox(const std::function<void()>& show) {
    Opened opened;
    Driver user([&](QWidget* box) {
        opened = {box->parentWidget(), box->geometry()};
        if (auto* m = qobject_cast<QMessageBox*>(box)) m->reject();
        else if (auto* d = qobject_cast<QDialog*>(box)) d->reject();
    });
    show();
    return opened;
}

}  // namespace

// A box opens over the window it speaks for, also when it follows a box or requester of that window that has just
// closed and no window is active yet: the refusal of what was typed into a form's input box stands over the form,
// not at the screen's centre.
TEST(QtHostUi, ABoxOpensOverTheWindowItSpeaksFor) {
    QtHostUi ui;
    const auto panel = shownWindow(QRect(20, 40, 300, 250));
    const auto form = shownWindow(QRect(500, 300, 400, 300));
    ASSERT_EQ(QApplication::activeWindow(), form.get());

    // The form's own input box comes and goes; the window system has not given the focus back yet.
    {
        QDialog input(form.get());
        input.show();
        input.activateWindow();
        QApplication::processEvents();
    }
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"message", [&] { ui.messageBox("The delay of Frame #0 must be from 0 to 32767."); }},
        {"question", [&] { ui.questionBox("\nClear Animation Undo file?"); }},
        {"lose work", [&] { ui.askLoseWork("Quit and lose it?", "Quit"); }},
        {"value", [&] { ui.valueBox("Set Horizontal Stripe Size", 1, 20); }},
    };
    for (const auto& [what, show] : boxes) {
        SCOPED_TRACE(what);
        const Opened opened = nextBox(show);
        EXPECT_EQ(opened.parent, form.get());
        EXPECT_TRUE(form->frameGeometry().contains(opened.geometry.center()))
            << opened.geometry.center().x() << ", " << opened.geometry.center().y();
        QApplication::setActiveWindow(nullptr);
    }

    // While a window is active, the box is its.
    panel->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(nextBox([&] { ui.messageBox("Lumvane 1.2"); }).parent, panel.get());
}

// A box stands over the window whose action raised it, the one the user last clicked or typed in, also when the
// window manager has made another active meanwhile. The list a requester's name completer shows as the user types
// (a popup of no window of its own) takes the last keys before the requester closes; it stands for no window.
TEST(QtHostUi, ABoxStandsOverTheWindowTheUserLastActedIn) {
    QtHostUi ui;
    const auto panel = shownWindow(QRect(20, 40, 300, 250));
    const auto host = shownWindow(QRect(500, 300, 400, 300));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), host->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.get(), &click);
    {
        QListView completions;
        completions.setWindowFlags(Qt::Popup);
        completions.show();
        QApplication::processEvents();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(&completions, &enter);
    }
    panel->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), panel.get());
    const Opened opened = nextBox([&] { ui.messageBox("Cannot read bad.png: Unsupported image format"); });
    EXPECT_EQ(opened.parent, host.get());
    EXPECT_TRUE(host->frameGeometry().contains(opened.geometry.center()));

    // A window hidden since speaks for nothing.
    host->hide();
    panel->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(nextBox([&] { ui.messageBox("Lumvane 1.2"); }).parent, panel.get());
}
