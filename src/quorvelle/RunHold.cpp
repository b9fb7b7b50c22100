#include "quorvelle/RunHold.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <new>
#include <vector>

namespace quorvelle {

namespace {

constexpr QEvent::Type kUserInput[] = {
    QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::Wheel,
    QEvent::KeyPress,         QEvent::KeyRelease,         QEvent::ShortcutOverride,    QEvent::Shortcut,
    QEvent::ContextMenu,
};

bool isUserInput(QEvent::Type type) {
    for (QEvent::Type t : kUserInput)
        if (t == type) return true;
    return false;
}

int depth = 0;
bool painting = false;  // inside paintWindows' pass of the event loop
bool flushing = false;  // delivering, at the end, what the run left queued
qint64 lastPaint = std::numeric_limits<qint64>::min() / 2;
std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
std::vector<std::function<void()>> afterwards;
std::vector<QPointer<QWindow>> closesHeld;

class Dropper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A box that the run itself opens (a message, a question) still takes its answer, and can be closed;
        // the box's modality keeps the other windows from it.
        if (QGuiApplication::modalWindow()) return false;
        if (isUserInput(e->type())) return true;
        if (painting && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) return true;
        // The window system's close request comes to the window before its widget hears of it, and only ever
        // while events are delivered; a close the run itself asks for is made at once.
        if (e->type() == QEvent::Close && watched->isWindowType() && (painting || flushing)) {
            closesHeld.emplace_back(static_cast<QWindow*>(watched));
            e->ignore();
            return true;
        }
        return false;
    }
};

Dropper* dropper = nullptr;

}  // namespace

RunHold::RunHold() {
    if (depth++ > 0 || !QCoreApplication::instance()) return;
    dropper = new Dropper;
    QCoreApplication::instance()->installEventFilter(dropper);
}

RunHold::~RunHold() {
    if (--depth > 0 || !dropper) return;
    // What was queued while the run held the thread (the window system's input, posted events) is delivered
    // now, into the dropper. Timers and sockets wait for the event loop.
    // Qt's own painting throws std::bad_alloc where its memory runs short: what could not be delivered is lost,
    // never the program with it (a destructor throws nothing).
    flushing = true;
    try {
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    } catch (...) {
    }
    flushing = false;
    QCoreApplication::instance()->removeEventFilter(dropper);
    delete dropper;
    dropper = nullptr;
    for (QPointer<QWindow>& w : closesHeld)
        if (w) QTimer::singleShot(0, w, [w] { if (w) w->close(); });
    closesHeld.clear();
    auto waiting = std::move(afterwards);
    afterwards.clear();
    for (auto& f : waiting) f();
}

bool RunHold::holding() { return depth > 0; }

void RunHold::paintWindows() {
    if (depth == 0 || painting || !dropper) return;
    const qint64 now = clock();
    if (now - lastPaint < kPaintIntervalMs) return;
    lastPaint = now;
    painting = true;
    // A paint short of memory leaves the windows as they were, and the run goes on.
    try {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
    } catch (const std::bad_alloc&) {
    }
    painting = false;
}

void RunHold::whenDone(std::function<void()> f) {
    if (depth == 0) return f();
    afterwards.push_back(std::move(f));
}

void RunHold::setClock(std::function<qint64()> c) {
    clock = c ? std::move(c) : [] { return QDateTime::currentMSecsSinceEpoch(); };
    lastPaint = std::numeric_limits<qint64>::min() / 2;
}

}  // namespace quorvelle
