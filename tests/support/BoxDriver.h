#pragma once
// Plays the user at the program's modal boxes and requesters, shown by Qt as the program shows them. Each box that
// comes up is handed once to the test's answer; keys typed go one at a time, from the event loop, to what takes
// them on a screen: an open popup (the list a requester's name completer shows as the user types), else the
// widget with the focus. A box that opens another in answer (a requester its question) is answered from the event
// loop, so that the driver stays free to answer the new one.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <utility>

namespace lvtest {

class BoxDriver {
public:
    explicit BoxDriver(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

    // Types text and then presses Return, a key a tick.
    void typeAndReturn(const QString& text) {
        for (QChar c : text) keys_.push_back({static_cast<int>(c.toUpper().unicode()), QString(c)});
        keys_.push_back({Qt::Key_Return, QStringLiteral("\r")});
    }
    void press(Qt::Key key) { keys_.push_back({key, {}}); }

private:
    struct Key {
        int key;
        QString text;
    };
    void tick() {
        if (!keys_.empty()) {
            QWidget* target = QApplication::activePopupWidget();
            if (!target) target = QApplication::focusWidget();
            if (!target) target = QApplication::activeModalWidget();
            if (!target) return;
            const Key k = keys_.front();
            keys_.pop_front();
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, k.key, Qt::NoModifier, k.text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text));
            return;
        }
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box == last_) return;
        last_ = box;
        answer_(box);
    }

    std::function<void(QWidget*)> answer_;
    std::deque<Key> keys_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

}  // namespace lvtest
