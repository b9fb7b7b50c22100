// The host's own boxes as the program shows them, answered by a driver that plays the user.
#include "quorvelle/QtHostUi.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using quorvelle::QtHostUi;

namespace {

// Answers each modal box that comes up, once, as a user would, until it is stopped. A box that opens another
// in answer (the value box its refusal) is answered from the event loop, so that the driver stays free to
// answer the new one.
class Driver {
public:
    explicit Driver(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == last_) return;
            last_ = box;
            answer_(box);
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> answer_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

}  // namespace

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

// The question before the program ends with unsaved work: only "Quit" quits; Cancel and a closed box keep it.
TEST(QtHostUi, OnlyQuitLetsTheProgramEnd) {
    for (const char* press : {"Quit", "Cancel", "close"}) {
        Driver user([press](QWidget* box) {
            auto* m = qobject_cast<QMessageBox*>(box);
            if (!m) return;
            if (QString(press) == "close") return m->reject();
            for (QAbstractButton* b : m->buttons())
                if (b->text().remove('&') == press) return b->click();
        });
        QtHostUi ui;
        EXPECT_EQ(ui.askQuit("Quit and lose it?"), QString(press) == "Quit") << press;
    }
}
